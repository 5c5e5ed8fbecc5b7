# Checks every #include of every source file under a folder against what its
# layer may include:  cmake -DSRC=<folder> -P check_layers.cmake
# A file's layer is the folder it lives in, and an include is judged by the
# file it names, found as the compiler finds it (beside the including file,
# then under SRC), so neither the include path nor a PUBLIC include folder
# nor a "../" can hide a reach upwards.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "usage: cmake -DSRC=<source folder> -P check_layers.cmake")
endif()
get_filename_component(SRC "${SRC}" REALPATH)

# What each layer may include besides itself. host_api is what a host sees
# of the kit (the interface it provides and the calls it may make): the kit
# implements it, and no host includes the kit's program-facing headers. The
# program's own state (state/) lies beneath every program layer that shares
# it; the dispatch (program/) sits above the menus and takes a host; each
# host's main file puts its host under the program.
# The hosts' rooms: common (what every host shares), png (the PNG writer),
# posix (the real machine's files), desktop (its files and settings),
# process (child programs, signals, the ways out), terminal (the text
# screen on the player's terminal), sdl (the window), scripted (the
# simulated PC), web (the page). SDL, Xlib, Wayland, terminfo, libpng and
# emscripten stand for their libraries' headers, each allowed in one room.
set(may_host_api "")
set(may_platform host_api)
set(may_state platform)
set(may_picture state platform)
set(may_furniture platform)
set(may_flow picture state platform)
set(may_menus flow furniture picture state platform)
set(may_program menus flow furniture picture state platform host_api)
set(may_hosts/common host_api)
set(may_hosts/png host_api libpng)
set(may_hosts/posix host_api)
set(may_hosts/desktop host_api hosts/common hosts/png)
set(may_hosts/process host_api hosts/desktop)
set(may_hosts/terminal host_api hosts/common hosts/process terminfo)
set(may_hosts/sdl host_api hosts/common hosts/png hosts/posix hosts/desktop hosts/process hosts/terminal
    SDL Xlib Wayland)
set(may_hosts/scripted host_api hosts/png hosts/posix)
set(may_hosts/web host_api hosts/common emscripten)
set(may_korvel-sim hosts/scripted program host_api)
set(may_korvel hosts/sdl hosts/desktop hosts/process program host_api)
set(may_korvel-web hosts/web program host_api)

# The layer of a path relative to SRC; empty for a path in none.
function(layer_of rel out)
  if(rel STREQUAL "hosts/sdl/main.cpp")
    set(layer korvel)
  elseif(rel STREQUAL "hosts/scripted/korvel_sim.cpp")
    set(layer korvel-sim)
  elseif(rel STREQUAL "hosts/web/main.cpp")
    set(layer korvel-web)
  elseif(rel MATCHES "^(hosts/[^/]+)/")
    set(layer "${CMAKE_MATCH_1}")
  elseif(rel MATCHES "^([^/]+)/")
    set(layer "${CMAKE_MATCH_1}")
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The layer of the file an include names, or of the library it belongs to;
# empty for anything else (the standard library, the system).
function(included_layer including quote name out)
  get_filename_component(here "${including}" DIRECTORY)
  set(found "")
  if(quote STREQUAL "\"" AND EXISTS "${here}/${name}")
    set(found "${here}/${name}")
  elseif(EXISTS "${SRC}/${name}")
    set(found "${SRC}/${name}")
  endif()
  set(layer "")
  if(found)
    get_filename_component(found "${found}" REALPATH)
    file(RELATIVE_PATH rel "${SRC}" "${found}")
    if(NOT rel MATCHES "^\\.\\./")
      layer_of("${rel}" layer)
    endif()
  elseif(name MATCHES "^SDL")
    set(layer SDL)
  elseif(name MATCHES "^X11/")
    set(layer Xlib)
  elseif(name MATCHES "^wayland-")
    set(layer Wayland)
  elseif(name STREQUAL "term.h" OR name STREQUAL "curses.h" OR name STREQUAL "ncurses.h")
    set(layer terminfo)
  elseif(name STREQUAL "png.h")
    set(layer libpng)
  elseif(name MATCHES "^emscripten[/.]")
    set(layer emscripten)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${SRC}/*.h" "${SRC}/*.hpp" "${SRC}/*.hh" "${SRC}/*.inc"
     "${SRC}/*.cpp" "${SRC}/*.cc" "${SRC}/*.cxx")
set(faults "")
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  layer_of("${rel}" layer)
  if(NOT DEFINED may_${layer})
    list(APPEND faults "${rel}: in no layer (add its folder to cmake/check_layers.cmake)")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include" ENCODING UTF-8)
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      list(APPEND faults "${rel}: '${line}' cannot be checked; name the header itself")
      continue()
    endif()
    set(name "${CMAKE_MATCH_2}")
    included_layer("${file}" "${CMAKE_MATCH_1}" "${name}" target)
    if(target AND NOT target STREQUAL layer AND NOT target IN_LIST may_${layer})
      list(APPEND faults "${rel}: ${layer} may not include ${name} (${target})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that cross the layers:\n  ${text}")
endif()
list(LENGTH files checked)
message(STATUS "Layers kept in ${checked} files")
