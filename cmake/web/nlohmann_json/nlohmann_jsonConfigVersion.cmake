# The version check is the system package's own.
include("/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake")
