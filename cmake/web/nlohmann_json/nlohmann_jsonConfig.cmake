# The system's header-only JSON library for the WebAssembly build. Its headers sit in the
# system include folder beside the host's C library headers, which must never reach the cross
# compiler's search path, so the build sees them through a folder of their own.
set(TORVIK_SYSTEM_NLOHMANN_JSON "/usr/include/nlohmann" CACHE PATH "The system's nlohmann headers")
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_torvik_json_include "${CMAKE_BINARY_DIR}/third_party/include")
  file(MAKE_DIRECTORY "${_torvik_json_include}")
  file(CREATE_LINK "${TORVIK_SYSTEM_NLOHMANN_JSON}" "${_torvik_json_include}/nlohmann" SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_torvik_json_include}")
endif()
set(nlohmann_json_FOUND TRUE)
