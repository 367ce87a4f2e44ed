# The compilers of the Windows build: Debian's mingw-w64 for 64-bit Windows, with POSIX
# threads (g++-mingw-w64-x86-64-posix), which std::thread and std::mutex need; and this
# machine's own Qt tools (moc, rcc, uic), of the same Qt version as the Qt built for
# Windows. scripts/build-qt-windows builds Qt and GoogleTest with this file alone;
# cmake/windows-toolchain.cmake, the game's toolchain file, includes it and adds them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TURFWRATH_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${TURFWRATH_MINGW_TRIPLET}-gcc-posix)
find_program(CMAKE_CXX_COMPILER ${TURFWRATH_MINGW_TRIPLET}-g++-posix)
find_program(CMAKE_RC_COMPILER ${TURFWRATH_MINGW_TRIPLET}-windres)
if(NOT CMAKE_CXX_COMPILER OR NOT CMAKE_RC_COMPILER)
    message(FATAL_ERROR "The Windows build needs ${TURFWRATH_MINGW_TRIPLET}-g++-posix and "
                        "${TURFWRATH_MINGW_TRIPLET}-windres (scripts/install-deps --windows)")
endif()

# Libraries and headers come from the mingw-w64 tree and the folders the including file
# adds; programs always from this machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TURFWRATH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools: Debian's, in /usr, with their CMake packages in the multiarch folder
# (/usr/lib/x86_64-linux-gnu/cmake on amd64).
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                    OUTPUT_VARIABLE TURFWRATH_HOST_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    if(NOT TURFWRATH_HOST_MULTIARCH)
        message(FATAL_ERROR "dpkg-architecture (dpkg-dev) is needed to find Qt's host tools")
    endif()
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${TURFWRATH_HOST_MULTIARCH}/cmake
        CACHE PATH "The CMake packages of Qt's host tools")
endif()
set(QT_HOST_PATH /usr CACHE PATH "The prefix of Qt's host tools")
