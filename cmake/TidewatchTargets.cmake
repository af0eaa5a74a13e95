# Helpers that keep every folder's CMakeLists short and alike.

# tw_library(NAME SOURCES ... DEPS ...): a static library for one folder of the tree.
# Includes are rooted at the repository: #include "engine/core/scene.h".
function(tw_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE tw_warnings)
endfunction()

# tw_test(NAME SOURCES ... DEPS ... [TIMEOUT SECONDS]): a GoogleTest program whose cases ctest
# discovers; each case may run TIMEOUT seconds (default 120).
function(tw_test name)
  if(EMSCRIPTEN)
    tw_web_test(${name} ${ARGN})  # under node: cmake/TidewatchWeb.cmake
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main tw_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# tw_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program that bench/run picks up.
function(tw_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark tw_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/bin)
endfunction()
