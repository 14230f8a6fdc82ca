# Shared helpers for every target: one place for warnings, one for tests.

function(xiuxian_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
      -Wconversion -Wno-sign-conversion -Wimplicit-fallthrough)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports impossible overlaps inside std::string at -O2 and up
      # (its bug 105329); the warning says nothing about this code.
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(XIUXIAN_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# xiuxian_library(name ALIAS alias SOURCES ... DEPS ...)
function(xiuxian_library name)
  cmake_parse_arguments(ARG "" "ALIAS" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(xiuxian::${ARG_ALIAS} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  xiuxian_warnings(${name})
endfunction()

# xiuxian_test(name SOURCES ... DEPS ...): one GoogleTest executable, its
# cases discovered by ctest; main() comes from the test support library.
function(xiuxian_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  xiuxian_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()

# xiuxian_bench(name SOURCES ... DEPS ...)
function(xiuxian_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  xiuxian_warnings(${name})
endfunction()

# Links Debian's MurmurHash3 library, the reference the hash functions are
# checked and measured against, when it is installed.
function(xiuxian_use_libmurmurhash target)
  find_path(MURMURHASH_INCLUDE_DIR murmurhash.h)
  find_library(MURMURHASH_LIBRARY murmurhash)
  if(MURMURHASH_INCLUDE_DIR AND MURMURHASH_LIBRARY AND TARGET ${target})
    target_include_directories(${target} SYSTEM PRIVATE ${MURMURHASH_INCLUDE_DIR})
    target_link_libraries(${target} PRIVATE ${MURMURHASH_LIBRARY})
    target_compile_definitions(${target} PRIVATE XIUXIAN_HAVE_LIBMURMURHASH=1)
  endif()
endfunction()
