# The web build (cmake --preset web, with emscripten): the program, the kit
# and the web host as WebAssembly, the page round them (build/web/site and
# build/web/korvel.html), korvel-sim for node, and their tests. The data
# files and the font compiler come from a native build, which is made first.
set(KORVEL_NATIVE_DIR ${PROJECT_SOURCE_DIR}/build/default CACHE PATH
  "The native build whose data files and tools the web build uses")
if(NOT EXISTS ${KORVEL_NATIVE_DIR}/tools/fontc OR NOT EXISTS ${KORVEL_NATIVE_DIR}/game/P001B.PCX)
  message(FATAL_ERROR "The web build needs a native build's fontc and data files in ${KORVEL_NATIVE_DIR}: "
    "scripts/web.sh makes them first")
endif()
add_executable(fontc IMPORTED)
set_target_properties(fontc PROPERTIES IMPORTED_LOCATION ${KORVEL_NATIVE_DIR}/tools/fontc)
set(KORVEL_GAME_DIR ${KORVEL_NATIVE_DIR}/game)

# The linker runs node tools that look for Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# The kit ends the program by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's Python, which has Pillow and selenium (python3-pil, python3-selenium).
set(KORVEL_PYTHON /usr/bin/python3 CACHE FILEPATH "Python for the page's packing and tests")
add_subdirectory(src)

# korvel-sim for node, in one file, reading and writing the real files.
target_link_options(korvel-sim PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=node)

enable_testing()
add_subdirectory(tests/web)
