#include "magic/config_file.h"

namespace torvik {

bool isValidOptimiserStep(std::int64_t value) {
    if (value <= 0) {
        return false;
    }
    while (value % 10 == 0) {
        value /= 10;
    }
    return value == 1;
}

ConfigReadResult parseConfig(std::string_view) { return {}; }

std::string formatConfig(const ConfigValues&) { return {}; }

ConfigReadResult loadOrCreateConfig(const std::filesystem::path&) { return {}; }

} // namespace torvik
