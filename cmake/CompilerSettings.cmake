# One place for the flags every target shares.
#
# Determinism is a design property: the same battle must give the same report on every
# machine, so floating-point contraction stays off and no fast-math or host-specific
# instruction sets are ever enabled.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Emscripten leaves exceptions uncaught unless asked; the readers of outside input catch the
# JSON library's exceptions to turn them into messages.
if(EMSCRIPTEN)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

set(TORVIK_WARNING_FLAGS
  -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wsuggest-override
  -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual -Wconversion
  -Wsign-conversion -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
  # GCC 12 reports impossible overlaps inside std::string concatenation (GCC bug 105329).
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# Applied to our own targets only, so third-party headers stay quiet.
function(torvik_set_warnings target)
  target_compile_options(${target} PRIVATE ${TORVIK_WARNING_FLAGS})
  if(TORVIK_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(CMAKE_BUILD_TYPE STREQUAL "Asan")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all -O1 -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(CMAKE_BUILD_TYPE STREQUAL "Tsan")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g)
  add_link_options(-fsanitize=thread)
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
