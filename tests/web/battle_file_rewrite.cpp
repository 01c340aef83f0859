// battle_file_rewrite FILE: prints FILE as the desktop program saves a battle (the battle file
// reader, then its writer, the history kept), so the web tests can compare the page's saved battles with the
// native bytes. A refused file prints the reader's message on standard error, status 2.

#include "battle_file/battle_file.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        if (argc != 2) {
            std::cerr << "usage: battle_file_rewrite FILE\n";
            return 2;
        }
        const torvik::BattleFileResult parsed =
            torvik::loadBattleFile(argv[1], torvik::builtInEffectSettings());
        if (!parsed.scenario) {
            std::cerr << argv[1] << ": " << torvik::battleFileProblem(parsed.error) << '\n';
            return 2;
        }
        std::cout << torvik::writeBattleFile(*parsed.scenario, parsed.history);
        return std::cout.flush() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
