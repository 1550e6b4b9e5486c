# `cmake --install`: the game in the usual layout of a Linux desktop (GNUInstallDirs), everything
# below CMAKE_INSTALL_PREFIX (and DESTDIR when it is set):
#
#   bin/marivellonza
#   share/marivellonza/...                                the resource folder
#   share/applications/org.marivellonza.Marivellonza.desktop
#   share/metainfo/org.marivellonza.Marivellonza.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/org.marivellonza.Marivellonza.png, scalable/apps/....svg
#
# The installed game finds its resources relative to its own executable, so the installed tree can
# be moved (a package root, DESTDIR) without rebuilding.

include(GNUInstallDirs)

set(MV_APP_ID org.marivellonza.Marivellonza)
set(MV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/assets/desktop)

# bin/ -> share/marivellonza, as the executable sees it.
file(RELATIVE_PATH MV_INSTALLED_RESOURCE_DIR
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/marivellonza)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/host/HostPaths.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS MV_INSTALLED_RESOURCE_DIR="${MV_INSTALLED_RESOURCE_DIR}")

if(TARGET marivellonza)
  install(TARGETS marivellonza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The resource folder as the build made it, less the build's own bookkeeping and the icon theme
# (installed where desktops look for it, below).
install(DIRECTORY ${MV_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marivellonza
        PATTERN .manifest.json EXCLUDE
        PATTERN *.tmp EXCLUDE)
install(DIRECTORY ${MV_RESOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${MV_DESKTOP_DIR}/${MV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${MV_DESKTOP_DIR}/${MV_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
