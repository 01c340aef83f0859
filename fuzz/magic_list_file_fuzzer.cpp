// Any bytes as a magic list file: refused with one clean message line naming a line, or read into a list
// and siege means that write back to the same contents.

#include "fuzz_check.h"
#include "magic/magic_list_file.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace torvik;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MagicListFileRead read = parseMagicListFile(bytes, "magic.txt");
    if (!read.contents) {
        FUZZ_EXPECT(!read.problem.empty() && fuzz::isOneCleanLine(read.problem));
        return 0;
    }
    const MagicListFileRead again =
        parseMagicListFile(formatMagicListFile(read.contents->list, read.contents->siege), "magic.txt");
    FUZZ_EXPECT(again.contents.has_value());
    FUZZ_EXPECT(again.contents->list == read.contents->list);
    FUZZ_EXPECT(again.contents->siege == read.contents->siege);
    return 0;
}
