// Any bytes as Config.ini: every value read or kept at its default, and what was read writes
// back to a file that reads the same.

#include "fuzz_check.h"
#include "magic/config_file.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace torvik;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ConfigReadResult read = parseConfig(bytes);
    FUZZ_EXPECT(isValidOptimiserStep(read.values.optimiserStartStep));
    FUZZ_EXPECT(fuzz::isOneCleanLine(read.problem));
    const ConfigReadResult again = parseConfig(formatConfig(read.values));
    FUZZ_EXPECT(again.problem.empty());
    FUZZ_EXPECT(again.values.defaults == read.values.defaults);
    FUZZ_EXPECT(again.values.optimiserStartStep == read.values.optimiserStartStep);
    return 0;
}
