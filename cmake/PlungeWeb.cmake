# The browser build, under emscripten (emcmake): the libraries come from the prefix that
# scripts/web-deps.sh builds (PLUNGE_WEB_DEPS), and what emscripten's libc++ lacks comes from
# the compatibility header in src/engine/platform/web. Two kinds of executable: the command line
# and the test suites for node (plunge_node_executable), the page for the browser.
set(PLUNGE_WEB_DEPS "" CACHE PATH "Prefix of the web libraries (printed by scripts/web-deps.sh)")
if(NOT IS_DIRECTORY "${PLUNGE_WEB_DEPS}/lib")
  message(FATAL_ERROR "PLUNGE_WEB_DEPS='${PLUNGE_WEB_DEPS}' is not a web-deps prefix: run scripts/web-deps.sh and pass its last line")
endif()
# A new prefix (web-deps.sh changed) in a build configured before: what the finds cached from an
# older one would still link its libraries, so they are forgotten and looked up again.
get_filename_component(web_deps_root "${PLUNGE_WEB_DEPS}" DIRECTORY)
get_cmake_property(cached CACHE_VARIABLES)
set(stale_finds OFF)
foreach(variable IN LISTS cached)
  get_property(value CACHE ${variable} PROPERTY VALUE)
  string(FIND "${value}" "${web_deps_root}/" in_root)
  string(FIND "${value}" "${PLUNGE_WEB_DEPS}" in_prefix)
  if(in_root GREATER_EQUAL 0 AND in_prefix LESS 0)
    unset(${variable} CACHE)
    set(stale_finds ON)
  endif()
endforeach()
if(stale_finds)
  foreach(variable IN LISTS cached)
    if(variable MATCHES "^__pkg_config_checked_")
      unset(${variable} CACHE)
    endif()
  endforeach()
endif()
# Before emscripten's own sysroot, whose SDL2 package is a port it would download.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PLUNGE_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${PLUNGE_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${PLUNGE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

set(PLUNGE_WEB_COMPAT ${CMAKE_SOURCE_DIR}/src/engine/platform/web)
# The game's errors are exceptions: wasm exceptions, at compile and link (without them
# emscripten ignores throws and catches).
add_compile_options(-fwasm-exceptions "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PLUNGE_WEB_COMPAT}/WebCompat.h>")
include_directories(SYSTEM ${PLUNGE_WEB_COMPAT}/compat)
# std::experimental coroutines are deprecated in this clang, and the only ones its libc++ has.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# node runs what the build made: tests and the command line. Its own fetch would take over
# emscripten's loading of the wasm file.
find_program(PLUNGE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PLUNGE_NODE} --no-experimental-fetch)

# An executable for node: the host's files as they are (NODERAWFS) and its environment, the exit
# status kept.
function(plunge_node_executable target)
  set(environment ${PLUNGE_WEB_COMPAT}/NodeEnvironment.js)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 --pre-js ${environment})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${environment})
endfunction()

# The prefix's SDL2_ttf is static only, and names its target so.
find_package(SDL2_ttf CONFIG REQUIRED)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
  set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_ttf::SDL2_ttf-static)
endif()
