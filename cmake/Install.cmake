# `cmake --install`: the game in the usual layout of a Linux desktop (GNUInstallDirs), everything
# below CMAKE_INSTALL_PREFIX (and DESTDIR when it is set):
#
#   games/marivellonza                                    where Debian puts games (MV_INSTALL_GAMESDIR)
#   share/marivellonza/...                                the resource folder, less the fonts
#   share/doc/marivellonza/copyright, changelog.gz        as Debian keeps them
#   share/man/man6/marivellonza.6.gz                      the manual page
#   share/applications/org.marivellonza.Marivellonza.desktop
#   share/metainfo/org.marivellonza.Marivellonza.metainfo.xml
#   share/icons/hicolor/<n>x<n>/apps/org.marivellonza.Marivellonza.png, scalable/apps/....svg
#
# The installed game finds its resources relative to its own executable, so the installed tree can
# be moved (a package root, DESTDIR) without rebuilding.

include(GNUInstallDirs)
# Games go to games/, as Debian's policy wants (/usr/games and /usr/local/games are on its PATH);
# -DMV_INSTALL_GAMESDIR=bin puts the game with the other programs.
set(MV_INSTALL_GAMESDIR games CACHE PATH "where the executable is installed, below the prefix")
# The text is set with Debian's Noto fonts (fonts-noto-core, fonts-noto-cjk), which the package
# depends on; the resource build's copies are installed only where a system has none.
option(MV_INSTALL_FONTS "install the resource build's copies of the fonts" OFF)
if(MV_INSTALL_FONTS)
  set(MV_FONTS_EXCLUDE)
else()
  set(MV_FONTS_EXCLUDE PATTERN fonts EXCLUDE)
endif()

set(MV_APP_ID org.marivellonza.Marivellonza)
set(MV_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/assets/desktop)

# games/ -> share/marivellonza, as the executable sees it.
file(RELATIVE_PATH MV_INSTALLED_RESOURCE_DIR
     ${CMAKE_INSTALL_PREFIX}/${MV_INSTALL_GAMESDIR} ${CMAKE_INSTALL_FULL_DATADIR}/marivellonza)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/host/HostPaths.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS MV_INSTALLED_RESOURCE_DIR="${MV_INSTALLED_RESOURCE_DIR}")

if(TARGET marivellonza)
  install(TARGETS marivellonza RUNTIME DESTINATION ${MV_INSTALL_GAMESDIR})
endif()

# The resource folder as the build made it, less the build's own bookkeeping and the icon theme
# (installed where desktops look for it, below).
install(DIRECTORY ${MV_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marivellonza
        PATTERN .manifest.json EXCLUDE
        PATTERN *.tmp EXCLUDE
        ${MV_FONTS_EXCLUDE})
install(DIRECTORY ${MV_RESOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${MV_DESKTOP_DIR}/${MV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${MV_DESKTOP_DIR}/${MV_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${MV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file, the changelog and the manual page, compressed as Debian expects them
# (gzip -9n: the same bytes on every build).
set(MV_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${MV_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marivellonza)
find_program(MV_GZIP gzip REQUIRED)
foreach(doc changelog marivellonza.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
                     COMMAND ${MV_GZIP} -9nc ${MV_PACKAGING_DIR}/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
                     DEPENDS ${MV_PACKAGING_DIR}/${doc} VERBATIM)
  list(APPEND MV_PACKAGING_DOCS ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(mv_packaging_docs ALL DEPENDS ${MV_PACKAGING_DOCS})
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/marivellonza)
install(FILES ${CMAKE_BINARY_DIR}/marivellonza.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
