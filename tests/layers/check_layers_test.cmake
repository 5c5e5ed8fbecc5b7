# The layering check on a copy of the source tree with one include planted at
# a time: each must be refused, naming the file.
#   cmake -DSRC=<source folder> -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_test.cmake
set(copy "${WORK}/src")
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SRC}/" DESTINATION "${copy}")

# file | line planted at its end
set(cases
  "platform/video.cpp|#include \"menus/main_menu.h\""
  "platform/video.cpp|#include \"../menus/main_menu.h\""
  "platform/video.cpp|#include <menus/main_menu.h>"
  "platform/video.cpp|#  include \"state/program_state.h\""
  "platform/video.cpp|#include KORVEL_HEADER"
  "flow/intro.cpp|#include \"menus/main_menu.h\""
  "flow/intro.cpp|#include \"program/program.h\""
  "furniture/panels.cpp|#include \"picture/show_picture.h\""
  "menus/main_menu.cpp|#include \"hosts/scripted/script.h\""
  "hosts/scripted/script.cpp|#include \"hosts/desktop/xdg.h\""
  "hosts/desktop/xdg.cpp|#include \"menus/main_menu.h\""
  "hosts/terminal/terminal.cpp|#include <SDL.h>"
  "hosts/desktop/log.cpp|#include <X11/Xlib.h>"
  "hosts/common/cp437.cpp|#include \"hosts/posix/files.h\""
  "hosts/process/signals.cpp|#include <term.h>"
  "picture/show_picture.cpp|#include <SDL.h>"
  "platform/video.cpp|#include <png.h>"
  "hosts/png/png.cpp|#include \"menus/main_menu.h\""
  "hosts/posix/files.cpp|#include \"hosts/scripted/script.h\""
  "hosts/posix/files.cpp|#include \"flow/screens.h\""
  "hosts/sdl/sdl_host.cpp|#include \"platform/mouse.h\""
  "host_api/host.h|#include \"platform/video.h\""
  "picture/show_picture.cpp|#include <emscripten.h>"
  "hosts/sdl/input.cpp|#include <emscripten/html5.h>"
  "hosts/web/web_host.cpp|#include \"platform/mouse.h\""
  "hosts/web/keys.cpp|#include \"hosts/sdl/input.h\""
  "extra/new.cpp|#include <vector>")

set(failures "")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} file)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 line)
  set(original "")
  if(EXISTS "${copy}/${file}")
    file(READ "${copy}/${file}" original)
  endif()
  file(WRITE "${copy}/${file}" "${original}\n${line}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${copy} -P "${CHECK}" RESULT_VARIABLE status ERROR_VARIABLE err
                  OUTPUT_QUIET)
  if(status EQUAL 0 OR NOT err MATCHES "${file}")
    list(APPEND failures "${file}: '${line}' was let through")
  endif()
  if(EXISTS "${SRC}/${file}")
    file(WRITE "${copy}/${file}" "${original}")
  else()
    file(REMOVE "${copy}/${file}")
  endif()
endforeach()

# And the untouched copy passes, so that each refusal above was the planted line's.
execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${copy} -P "${CHECK}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  list(APPEND failures "the untouched copy was refused")
endif()
file(REMOVE_RECURSE "${WORK}")
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The layering check:\n  ${text}")
endif()
