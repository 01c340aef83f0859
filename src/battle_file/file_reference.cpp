/*
 * Turns a name written in a battle file into a resolved path inside that file's folder, and loads
 * army and magic list files by path. `resolveReference` judges the name by its text first, then
 * has the file system follow links and compares the result with the folder. `ReferencedFiles` keys
 * its maps by the path as passed, so two spellings of one file would be read twice unless the
 * caller passes the resolved path.
 */
#include "battle_file/file_reference.h"

#include <algorithm>

namespace torvik::battle_file {
namespace {

ReferencedFile refused(std::string problem) {
    return {{}, std::move(problem)};
}

bool holdsControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of a Cyrillic letter are negative and would count as
        // below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

// True when `path` is `folder` or lies below it; both are canonical.
bool liesInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Going by whole components keeps /games/battles2 from passing as part of /games/battles,
    // which a comparison of plain text would allow.
    auto inPath = path.begin();
    for (auto inFolder = folder.begin(); inFolder != folder.end(); ++inFolder, ++inPath) {
        if (inFolder->empty()) {
            continue; // the empty last component of a folder written with a trailing slash
        }
        if (inPath == path.end() || *inPath != *inFolder) {
            return false;
        }
    }
    return true;
}

template <typename Read>
const Read& readOnce(std::map<std::filesystem::path, Read>& reads, const std::filesystem::path& file,
                     Read (*load)(const std::filesystem::path&)) {
    auto found = reads.find(file);
    if (found == reads.end()) {
        // Whatever `load` returns is kept, so a later call does not try again. Map nodes do not
        // move, so references handed out earlier stay valid.
        found = reads.emplace(file, load(file)).first;
    }
    return found->second;
}

} // namespace

const ArmyFileRead& ReferencedFiles::army(const std::filesystem::path& file) {
    return readOnce(armies_, file, loadArmyFile);
}

const MagicListFileRead& ReferencedFiles::magicList(const std::filesystem::path& file) {
    return readOnce(magicLists_, file, loadMagicListFile);
}

ReferencedFile resolveReference(const std::filesystem::path& baseDirectory, std::string_view name) {
    if (holdsControlCharacter(name)) {
        return refused("в имени файла не может быть управляющих символов");
    }
    // From the battle file's UTF-8 text (std::filesystem::u8path is deprecated).
    const std::filesystem::path relative(std::u8string(name.begin(), name.end()));
    // Joining a folder with an absolute path drops the folder, so this must be settled before
    // `folder / relative`.
    if (relative.has_root_path()) {
        return refused(
            "должно называть файл в папке файла боя или глубже, а не полный путь");
    }
    for (const std::filesystem::path& part : relative) {
        if (part == "..") {
            return refused(
                "должно называть файл в папке файла боя или глубже; \"..\" недопустимо");
        }
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(
        baseDirectory.empty() ? std::filesystem::path(".") : baseDirectory, error);
    if (error) {
        return refused("папка файла боя не найдена");
    }
    // The weak form accepts a file that does not exist, so a missing one still gets a path here.
    const std::filesystem::path resolved =
        std::filesystem::weakly_canonical(folder / relative, error);
    if (error) {
        return refused("не удалось найти файл");
    }
    if (!liesInside(resolved, folder)) {
        return refused(
            "должно называть файл в папке файла боя или глубже; ссылка ведёт из неё наружу");
    }
    return {resolved, {}};
}

} // namespace torvik::battle_file
