# `cpack -G DEB`: a Debian package of what `cmake --install` puts under /usr. The runtime
# libraries are found by dpkg-shlibdeps from the executable itself, so Depends always matches what
# the binary links (SDL2, SDL2_mixer, SDL2_ttf, pixman, libpng, tinyxml2, the C++ runtime).

set(CPACK_PACKAGE_NAME marivellonza)
set(CPACK_PACKAGE_VENDOR "The Marivellonza developers")
set(CPACK_PACKAGE_CONTACT "The Marivellonza developers <developers@marivellonza.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dress-up and role-play game about air travel for children")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Style a girl's makeup and outfit, pack her suitcase, work a flight as cabin
crew, shop with the coins earned on board and pose at the destination. Big
buttons and pictures instead of words, in thirteen languages.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://marivellonza.org/")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries dpkg-shlibdeps finds: the fonts the text is set with (not copied into the
# package, see Install.cmake).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
# The packages whose dpkg triggers refresh the menu and the icon cache when the game is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme")
# The doors out of the game (privacy page, software centre, mail) open with these commands.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")

set(CPACK_GENERATOR DEB)
include(CPack)
