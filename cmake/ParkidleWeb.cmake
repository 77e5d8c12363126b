# The browser build (Emscripten). Its libraries come from scripts/build-web-deps, which puts
# them in a prefix outside the repository: Emscripten's toolchain searches for packages only
# below its own root paths, never in the host's /usr.
if(DEFINED ENV{PARKIDLE_WEB_CACHE})
  set(parkidle_web_default "$ENV{PARKIDLE_WEB_CACHE}/web")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(parkidle_web_default "$ENV{XDG_CACHE_HOME}/parkidle/web")
else()
  set(parkidle_web_default "$ENV{HOME}/.cache/parkidle/web")
endif()
set(PARKIDLE_WEB_PREFIX "${parkidle_web_default}" CACHE PATH "Libraries of the browser build (scripts/build-web-deps)")
if(NOT EXISTS "${PARKIDLE_WEB_PREFIX}/.sdl2-done" OR NOT EXISTS "${PARKIDLE_WEB_PREFIX}/.imgui-done"
   OR NOT EXISTS "${PARKIDLE_WEB_PREFIX}/.recast-done")
  message(FATAL_ERROR "The browser build's libraries are not in ${PARKIDLE_WEB_PREFIX}: run scripts/install-deps --web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${PARKIDLE_WEB_PREFIX}")

# The browser has no window of the desktop kind; web/ holds its own entry.
set(PARKIDLE_BUILD_WINDOW OFF CACHE BOOL "" FORCE)
set(PARKIDLE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(PARKIDLE_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

# The save loader catches exceptions, which Emscripten otherwise compiles away: WebAssembly's own
# exception handling (every browser with the tail calls below has it) keeps them in the program,
# where Emscripten's older JavaScript-based exceptions wrapped every call that might throw in a
# call out to JavaScript (a larger and slower program). Coroutines need WebAssembly tail calls
# with this compiler. Its standard library keeps coroutines under std::experimental, which
# web/compat brings into std.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -mtail-call)
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
