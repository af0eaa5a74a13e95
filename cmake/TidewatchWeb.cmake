# The browser build (emscripten, configured by scripts/web). Its libraries come from the prefix
# that scripts/web builds from Debian's source packages (TW_WEB_PREFIX), under the same target
# and variable names the desktop build finds, so the folders' CMakeLists serve both builds.
if(NOT TW_WEB_PREFIX OR NOT EXISTS "${TW_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "the browser build needs -DTW_WEB_PREFIX=<prefix> (scripts/web sets it)")
endif()
set(web_prefix "${TW_WEB_PREFIX}")

# C++ exceptions as on the desktop, with WebAssembly's own exception handling: an exception in a
# sequence is caught and logged, not the end of the page.
add_compile_options(-fwasm-exceptions)
# What the toolchain's libc++ 13 lacks of C++20 (std::bit_cast, to_chars for floats).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/libcxx13.h>")
# emscripten's socket and SDL2's JS call htons and ntohs, which must be kept for them (the list is
# read from a file: a $ or a quote does not survive the build files' quoting).
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1
                 "-sEXPORTED_FUNCTIONS=@${PROJECT_SOURCE_DIR}/web/compat/exports.json")

# tw_web_library(TARGET LIBS ... [INCLUDES ...] [LINK ...]): a library of the prefix.
function(tw_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND libs "${web_prefix}/lib/${lib}")
  endforeach()
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${web_prefix}/include/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK}")
endfunction()

tw_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES .)
tw_web_library(nlohmann_json::nlohmann_json INCLUDES .)
tw_web_library(ZLIB::ZLIB LIBS libz.a INCLUDES .)
tw_web_library(PNG::PNG LIBS libpng16.a libz.a INCLUDES .)
tw_web_library(JPEG::JPEG LIBS libjpeg.a INCLUDES .)
tw_web_library(PkgConfig::STB LIBS libstb.a INCLUDES stb)
tw_web_library(GTest::gtest LIBS libgtest.a INCLUDES .)
tw_web_library(GTest::gtest_main LIBS libgtest_main.a INCLUDES .)
tw_web_library(GTest::gmock LIBS libgmock.a INCLUDES .)
# SDL2's emscripten drivers: the canvas (WebGL through EGL), its touches, keys and mouse, and
# Web Audio. Its JS wants two library functions kept.
tw_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES SDL2
  LINK "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/compat/sdl2_library_funcs.json")
# WebGL 2 is OpenGL ES 3.0; GLEW is emscripten's stand-in (GL/glew.h of its system headers).
tw_web_library(OpenGL::GL LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
tw_web_library(GLEW::GLEW)
tw_web_library(Threads::Threads)

set(GLM_INCLUDE_DIR "${web_prefix}/include")
set(BULLET_INCLUDE_DIRS "${web_prefix}/include/bullet")
set(BULLET_LIBRARIES "${web_prefix}/lib/libBulletSoftBody.a" "${web_prefix}/lib/libBulletDynamics.a"
                     "${web_prefix}/lib/libBulletCollision.a" "${web_prefix}/lib/libLinearMath.a")
set(RECAST_INCLUDE_DIR "${web_prefix}/include/recastnavigation")
set(RECAST_LIBRARY "${web_prefix}/lib/libRecast.a")
set(DETOUR_LIBRARY "${web_prefix}/lib/libDetour.a")
set(DETOUR_CROWD_LIBRARY "${web_prefix}/lib/libDetourCrowd.a")

# The unit tests run under node, each program whole (a node start per case would cost more
# than the cases), with the machine's file system (NODERAWFS) for their temporary folders.
# node 20 needs --no-experimental-fetch with this emscripten's output.
find_program(TW_NODE node REQUIRED)
set(TW_WEB_TEST_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
    "--js-library=${PROJECT_SOURCE_DIR}/web/compat/node_dup.js")
include("${PROJECT_SOURCE_DIR}/web/skipped_tests.cmake")

# tw_test's browser-build form (cmake/TidewatchTargets.cmake): one ctest test per program, the
# cases in web/skipped_tests.cmake left out by name. A program listed there whole is not built.
function(tw_web_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(name IN_LIST TW_WEB_SKIPPED_PROGRAMS)
    # Kept as a target that is never built, so that the lines after tw_test still apply.
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main tw_warnings)
  # Linked without binaryen's optimising passes (-O1 at link; the code is compiled as the
  # page's is): a test program links in about a second instead of twenty, and runs as fast.
  target_link_options(${name} PRIVATE ${TW_WEB_TEST_LINK} -O1)
  target_compile_options(${name} PRIVATE
    "SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat/gtest_web.h")
  set(filter "*")
  if(TW_WEB_SKIPPED_CASES_${name})
    list(JOIN TW_WEB_SKIPPED_CASES_${name} ":" skipped)
    set(filter "*-${skipped}")
  endif()
  add_test(NAME web.${name}
           COMMAND ${TW_NODE} --no-experimental-fetch $<TARGET_FILE:${name}>
                   --gtest_filter=${filter} --gtest_brief=1)
  set_tests_properties(web.${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
