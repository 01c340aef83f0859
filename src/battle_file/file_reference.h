#pragma once
// The army and magic list files a battle file names. A battle file may come from anyone, so the
// names it holds may reach only the files beside it: a shared battle file must not open, nor
// show a line of, any other file on the player's machine. Private to battle_file.

#include "army/army_file.h"
#include "magic/magic_list_file.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace torvik::battle_file {

struct ReferencedFile {
    std::filesystem::path path; // the file with every link resolved; set when `problem` is empty
    std::string problem;        // which rule the name breaks, for the message on its key
};

// The file `name` (UTF-8) names inside `baseDirectory` (the current folder when empty). Taken
// only when the name holds no control character, is relative, has no ".." component, and still
// lies inside the folder or one of its subfolders once every link on the way is followed.
ReferencedFile resolveReference(const std::filesystem::path& baseDirectory, std::string_view name);

// The files one load of a battle file reads, each read once however many of its history's
// battles name it (a hundred battles may name the same army file).
class ReferencedFiles {
  public:
    const ArmyFileRead& army(const std::filesystem::path& file);
    const MagicListFileRead& magicList(const std::filesystem::path& file);

  private:
    std::map<std::filesystem::path, ArmyFileRead> armies_;
    std::map<std::filesystem::path, MagicListFileRead> magicLists_;
};

} // namespace torvik::battle_file
