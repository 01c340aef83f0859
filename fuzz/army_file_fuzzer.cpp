// Any bytes as an army file: refused with one clean message line naming a line, or read into an army that
// writes back to the same file contents.

#include "army/army_file.h"
#include "fuzz_check.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace torvik;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ArmyFileRead read = parseArmyFile(bytes, "army.txt");
    if (!read.contents) {
        FUZZ_EXPECT(!read.problem.empty() && fuzz::isOneCleanLine(read.problem));
        return 0;
    }
    ArmyInput army;
    applyArmyFile(army, *read.contents);
    const ArmyFileRead again = parseArmyFile(formatArmyFile(army), "army.txt");
    FUZZ_EXPECT(again.contents.has_value());
    ArmyInput reloaded;
    applyArmyFile(reloaded, *again.contents);
    FUZZ_EXPECT(reloaded == army);
    return 0;
}
