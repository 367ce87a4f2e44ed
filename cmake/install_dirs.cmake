# Where an install puts the game's files, relative to the prefix (GNUInstallDirs), and the
# names the desktop knows it by.
include(GNUInstallDirs)

# The reverse-DNS name of the launcher, the icon, the metainfo and the Wayland app id.
set(TURFWRATH_APP_ID org.turfwrath.Turfwrath)

# Debian puts games in /usr/games: its package sets this to "games". On Windows an install is
# one folder: the game, its DLLs, its pictures and its documents side by side, where the game
# finds its pictures beside itself (src/qt/picture_folders_windows.h).
if(WIN32)
    set(TURFWRATH_INSTALL_BINDIR "." CACHE STRING
        "Folder of turfwrath.exe, relative to the install prefix")
    set(TURFWRATH_INSTALL_PICTUREDIR "${TURFWRATH_INSTALL_BINDIR}")
    set(TURFWRATH_INSTALL_DOCDIR "${TURFWRATH_INSTALL_BINDIR}")
else()
    set(TURFWRATH_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
        "Folder of the turfwrath executable, relative to the install prefix")
    set(TURFWRATH_INSTALL_PICTUREDIR "${CMAKE_INSTALL_DATADIR}/turfwrath/pictures")
    set(TURFWRATH_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/turfwrath")
endif()

# The installed game finds its pictures relative to its own folder, so that an install to any
# prefix can be moved elsewhere whole.
file(RELATIVE_PATH TURFWRATH_PICTURES_FROM_BINDIR "/prefix/${TURFWRATH_INSTALL_BINDIR}"
     "/prefix/${TURFWRATH_INSTALL_PICTUREDIR}")

# The version of the Debian package: the game's version in three parts and the packaging's
# revision, so 1.0 is 1.0.0-1.
if(PROJECT_VERSION_PATCH STREQUAL "")
    set(TURFWRATH_PACKAGE_UPSTREAM_VERSION "${PROJECT_VERSION}.0")
else()
    set(TURFWRATH_PACKAGE_UPSTREAM_VERSION "${PROJECT_VERSION}")
endif()
set(TURFWRATH_PACKAGE_REVISION 1)
set(TURFWRATH_PACKAGE_VERSION "${TURFWRATH_PACKAGE_UPSTREAM_VERSION}-${TURFWRATH_PACKAGE_REVISION}")

# The Debian package's own layout: compressed manual page and changelog, the copyright file,
# and no licence text beside it (Debian keeps that in /usr/share/common-licenses).
option(TURFWRATH_DEBIAN_LAYOUT "Install the files as the Debian package lays them out" OFF)
