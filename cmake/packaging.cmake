# The Debian package, built with CPack by scripts/build-package in a build tree of its own,
# configured with TURFWRATH_DEBIAN_LAYOUT, the /usr prefix and the executable in /usr/games.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME turfwrath)
set(CPACK_PACKAGE_VENDOR "The Turfwrath team")
set(CPACK_PACKAGE_CONTACT "The Turfwrath team <team@turfwrath.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://turfwrath.org/")

# TURFWRATH_PACKAGE_VERSION (cmake/install_dirs.cmake): 1.0 is packaged as 1.0.0-1.
set(CPACK_PACKAGE_VERSION ${TURFWRATH_PACKAGE_UPSTREAM_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TURFWRATH_PACKAGE_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comic lawn-mowing game with invisible rocks")
set(CPACK_PACKAGE_DESCRIPTION
    "Turfwrath is a small comic game about mowing a lawn. The mower crosses a lawn
of 24 tiles on its own, and after every step it may hit one of the garden's
invisible rocks, with odds set by the difficulty chosen. A rock blows the mower
up and costs one of three lawnmowers.

Fifteen levels, one crossing of the lawn each, stand between the player and a
scrolling Congratulations!. Every picture of the game can be replaced by
one of the player's own.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from dpkg-shlibdeps; Qt's Wayland platform lets the game run on Wayland
# without XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
