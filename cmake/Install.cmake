# What `cmake --install` puts beside the programs and their data: the desktop
# entry, the project file's MIME type, the icon, the AppStream data and the
# manual pages. The programs themselves install from src/app/, the data
# folder (share/tavrik/) from the top CMakeLists.txt. The programs find
# their data as ../share/tavrik/ beside bin/, so those two stay as they are;
# the files for the desktop go where the XDG specifications look for them.
include(GNUInstallDirs)

set(TAVRIK_APP_ID org.example.Tavrik)
set(tavrik_packaging ${PROJECT_SOURCE_DIR}/packaging)

# The version and the release date in the AppStream data and the manual
# pages come from project() and TAVRIK_RELEASE_DATE, never typed again.
configure_file(${tavrik_packaging}/${TAVRIK_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${TAVRIK_APP_ID}.metainfo.xml @ONLY)
foreach(page tavrik tavrik-cli)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${tavrik_packaging}/${TAVRIK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tavrik_packaging}/${TAVRIK_APP_ID}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TAVRIK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The sizes scripts/render-icons draws; src/ui/program_icon.qrc has them too.
set(tavrik_icon_sizes 16 24 32 48 64 128 256)
set(tavrik_icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${tavrik_packaging}/icons/${TAVRIK_APP_ID}.svg
  DESTINATION ${tavrik_icon_theme}/scalable/apps)
foreach(size ${tavrik_icon_sizes})
  install(FILES ${tavrik_packaging}/icons/${TAVRIK_APP_ID}-${size}.png
    DESTINATION ${tavrik_icon_theme}/${size}x${size}/apps RENAME ${TAVRIK_APP_ID}.png)
endforeach()
