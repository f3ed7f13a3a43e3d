# Precompiled headers: the standard library, JSON, glm and (for tests) GoogleTest are parsed once
# per build instead of once per translation unit. Two shared headers are built, one for the game
# and its tools and one for the test programs, and every other target reuses one of them, which
# works because every target of the build compiles with the same flags (GCC accepts a header
# whatever the -D macros, as long as the header does not use them).
#
# Off in the dev preset: clangd and clang-tidy cannot read GCC's precompiled headers, and a
# build without them is the one that catches a file leaning on an include it does not make.

set(COURTHERO_PCH_GAME
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <optional> <ostream> <set> <sstream>
  <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(COURTHERO_PCH_TESTS ${COURTHERO_PCH_GAME} <gtest/gtest.h> <gmock/gmock.h>)

# The two donors: empty libraries that only build the headers. Their link interface brings the
# include paths the headers need.
function(courthero_pch_donors)
  # SDL's pkg-config flags define _REENTRANT for the targets that see SDL, and a header built
  # without it is refused where it is defined; so it is defined everywhere (glibc ignores it).
  add_compile_definitions(_REENTRANT)
  # GCC 12 loses the system-header mark of code inlined from a precompiled header, and then
  # reports its known false bounds warnings on std::string's operator+ and copies in every
  # caller. The builds without these headers (dev with GCC, the sanitizer build with clang, whose
  # sanitizer checks every access as it runs) still give them.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
  endif()
  file(WRITE "${CMAKE_BINARY_DIR}/pch/empty.cpp" "// Only here to build a precompiled header.\n")
  add_library(ch_pch_game STATIC "${CMAKE_BINARY_DIR}/pch/empty.cpp")
  target_link_libraries(ch_pch_game PRIVATE nlohmann_json::nlohmann_json glm::glm)
  target_precompile_headers(ch_pch_game PRIVATE ${COURTHERO_PCH_GAME})
  if(TARGET GTest::gtest)
    add_library(ch_pch_tests STATIC "${CMAKE_BINARY_DIR}/pch/empty.cpp")
    target_link_libraries(ch_pch_tests PRIVATE nlohmann_json::nlohmann_json glm::glm GTest::gtest GTest::gmock)
    target_precompile_headers(ch_pch_tests PRIVATE ${COURTHERO_PCH_TESTS})
  endif()
endfunction()

function(_courthero_targets_below dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${_subdirs})
    _courthero_targets_below("${sub}" _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Called once every target exists: each compiled C++ target reuses the header of its kind. A
# target whose sources must see nothing first (a replaced operator new, say) sets
# DISABLE_PRECOMPILE_HEADERS.
function(courthero_use_precompiled_headers)
  _courthero_targets_below("${CMAKE_SOURCE_DIR}" _all)
  foreach(t ${_all})
    if(t MATCHES "^ch_pch_")
      continue()
    endif()
    get_target_property(_type ${t} TYPE)
    if(NOT _type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(_off ${t} DISABLE_PRECOMPILE_HEADERS)
    if(_off)
      continue()
    endif()
    if(TARGET ch_pch_tests AND t MATCHES "^(test_|ch_test_support$)")
      target_precompile_headers(${t} REUSE_FROM ch_pch_tests)
    else()
      target_precompile_headers(${t} REUSE_FROM ch_pch_game)
    endif()
  endforeach()
endfunction()
