# cmake --install: the program behind a launcher that starts it in its data
# folder, korvel-sim, the data files, a desktop entry, icons, AppStream
# metadata, the manual pages and the documentation.
include(GNUInstallDirs)

if(KORVEL_GAMES_LAYOUT)
  set(KORVEL_BIN_DIR games)
  set(KORVEL_ENGINE_DIR lib/games/korvel)
  set(KORVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/korvel)
else()
  set(KORVEL_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(KORVEL_ENGINE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/korvel)
  set(KORVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/korvel)
endif()

install(TARGETS korvel RUNTIME DESTINATION ${KORVEL_ENGINE_DIR})
install(TARGETS korvel-sim RUNTIME DESTINATION ${KORVEL_BIN_DIR})

file(RELATIVE_PATH REL_DATA /${KORVEL_BIN_DIR} /${KORVEL_DATA_DIR})
file(RELATIVE_PATH REL_ENGINE /${KORVEL_BIN_DIR} /${KORVEL_ENGINE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/data/install/korvel.in ${CMAKE_BINARY_DIR}/launcher/korvel @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/korvel DESTINATION ${KORVEL_BIN_DIR})

# The lists of pictures and icons come from data/CMakeLists.txt.
install(FILES ${KORVEL_GAME_DIR}/digital.fnt ${KORVEL_PICTURES} DESTINATION ${KORVEL_DATA_DIR})

set(KORVEL_APPSTREAM_ID io.github.korvel.flightsim)
install(FILES ${PROJECT_SOURCE_DIR}/data/install/korvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/install/${KORVEL_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${KORVEL_ICON_SIZES})
  install(FILES ${KORVEL_ICON_DIR}/korvel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvel.png)
endforeach()

# Made from docs/man/*.6.in (docs/man/CMakeLists.txt).
install(FILES ${KORVEL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/QUIRKS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# For players whose flight engine is a DOS program: nothing runs it unless they place it as fly.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/docs/examples/fly-dosbox DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
