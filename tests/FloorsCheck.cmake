# Checks the house's floors (docs/ARCHITECTURE.md): every #include in engine/, game/,
# frontend/, apps/ and web/ points down or sideways, never up, and names the project's headers
# from the repository root. Run as: cmake -DROOT=<repository> -P FloorsCheck.cmake
#   engine/    the engine only
#   game/      the engine and the game
#   frontend/  the engine and the frontend (it draws what the engine holds, never game classes)
#   apps/      everything but web/
#   web/       everything
# engine/ and game/ never include the window's libraries (SDL, OpenGL, ImGui), and inside game/
# only game/scenes/ itself and the game's installer (game/flow/GameBootstrap) include game/scenes/.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "FloorsCheck.cmake needs -DROOT=<the repository>")
endif()

set(allowed_engine engine)
set(allowed_game engine game)
set(allowed_frontend engine frontend)
set(allowed_apps engine game frontend apps)
set(allowed_web engine game frontend apps web)
set(project_folders engine game frontend apps web)

# The names of the project's own headers, to tell a bare include of one from a library's header.
file(GLOB_RECURSE project_headers "${ROOT}/engine/*.h" "${ROOT}/game/*.h" "${ROOT}/frontend/*.h"
     "${ROOT}/apps/*.h" "${ROOT}/web/*.h")
set(header_names "")
foreach(header ${project_headers})
  get_filename_component(header_name "${header}" NAME)
  list(APPEND header_names "${header_name}")
endforeach()

set(faults "")
set(checked 0)
foreach(floor engine game frontend apps web)
  file(GLOB_RECURSE sources "${ROOT}/${floor}/*.h" "${ROOT}/${floor}/*.hpp" "${ROOT}/${floor}/*.cpp")
  foreach(source ${sources})
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    # web/compat holds stand-ins for system headers, included as the system headers they replace.
    if(name MATCHES "^web/compat/")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    get_filename_component(here "${source}" DIRECTORY)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"].*" "\\1;\\2" parts "${line}")
      list(GET parts 0 bracket)
      list(GET parts 1 included)
      if(bracket STREQUAL "<")
        if(floor MATCHES "^(engine|game)$" AND included MATCHES "^(SDL|GL/|GLES|imgui|backends/imgui)")
          string(APPEND faults "  ${name}: <${included}> is the window's library; ${floor}/ never includes it\n")
        endif()
        continue()
      endif()
      string(REGEX MATCH "^[^/]*" top "${included}")
      if(included MATCHES "(^|/)\\.\\./")
        string(APPEND faults "  ${name}: \"${included}\" climbs folders; include from the repository root\n")
      elseif(top IN_LIST project_folders AND included MATCHES "/")
        if(NOT top IN_LIST allowed_${floor})
          string(APPEND faults "  ${name}: \"${included}\" includes ${top}/, above or beside ${floor}/\n")
        elseif(included MATCHES "^game/scenes/" AND floor STREQUAL "game"
               AND NOT name MATCHES "^game/(scenes/|flow/GameBootstrap\\.)")
          string(APPEND faults "  ${name}: \"${included}\" includes the scenes, which sit above the game's topics\n")
        endif()
      elseif(EXISTS "${here}/${included}" OR included IN_LIST header_names)
        string(APPEND faults "  ${name}: \"${included}\" is a bare include; name it from the repository root\n")
      endif()
      # Anything else is a third-party header in quotes (Recast/Detour's own).
    endforeach()
  endforeach()
endforeach()

if(checked LESS 100)
  message(FATAL_ERROR "FloorsCheck: found only ${checked} source files under ${ROOT}; is ROOT the repository?")
endif()
if(faults)
  message(FATAL_ERROR "Includes against the floors (docs/ARCHITECTURE.md):\n${faults}")
endif()
message(STATUS "FloorsCheck: ${checked} files, every include points down the floors")
