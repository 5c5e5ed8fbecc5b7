# cmake --install: the program behind a launcher that starts it in its data
# folder, korvel-sim, the data files, a desktop entry and icons.
include(GNUInstallDirs)

set(KORVEL_ENGINE_DIR ${CMAKE_INSTALL_LIBEXECDIR}/korvel)
set(KORVEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/korvel)

install(TARGETS korvel RUNTIME DESTINATION ${KORVEL_ENGINE_DIR})
install(TARGETS korvel-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

file(RELATIVE_PATH REL_DATA /${CMAKE_INSTALL_BINDIR} /${KORVEL_DATA_DIR})
file(RELATIVE_PATH REL_ENGINE /${CMAKE_INSTALL_BINDIR} /${KORVEL_ENGINE_DIR})
configure_file(${PROJECT_SOURCE_DIR}/data/install/korvel.in ${CMAKE_BINARY_DIR}/launcher/korvel @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/korvel DESTINATION ${CMAKE_INSTALL_BINDIR})

# The lists of pictures and icons come from data/CMakeLists.txt.
install(FILES ${KORVEL_GAME_DIR}/digital.fnt ${KORVEL_PICTURES} DESTINATION ${KORVEL_DATA_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/install/korvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${KORVEL_ICON_SIZES})
  install(FILES ${KORVEL_ICON_DIR}/korvel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME korvel.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/QUIRKS.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
