# The toolchain file of the Windows build (64-bit Windows, mingw-w64):
#
#   scripts/build-qt-windows     # once: Qt and GoogleTest for Windows, into their cache
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/windows-toolchain.cmake
#   cmake --build build-windows
#   cd build-windows && ctest    # each test runs under wine (scripts/run-under-wine)
#
# Qt and GoogleTest are the ones scripts/build-qt-windows built for this machine's Qt
# version; TURFWRATH_WINDOWS_QT and TURFWRATH_WINDOWS_GTEST name other folders instead.
# TURFWRATH_WINE_DIR holds the wine prefixes the tests run in (the build folder's own,
# made by the first test).
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)

get_filename_component(TURFWRATH_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# The folder of one of what scripts/build-qt-windows builds ("qt" or "googletest").
function(turfwrath_windows_prefix variable what)
    if(DEFINED ${variable} AND NOT "${${variable}}" STREQUAL "")
        return()
    endif()
    execute_process(COMMAND "${TURFWRATH_SOURCE_ROOT}/scripts/build-qt-windows" --where ${what}
                    OUTPUT_VARIABLE folder ERROR_VARIABLE why RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT IS_DIRECTORY "${folder}")
        message(FATAL_ERROR "${why}")
    endif()
    set(${variable} "${folder}" CACHE PATH "The ${what} built for Windows")
endfunction()
turfwrath_windows_prefix(TURFWRATH_WINDOWS_QT qt)
turfwrath_windows_prefix(TURFWRATH_WINDOWS_GTEST googletest)

list(APPEND CMAKE_FIND_ROOT_PATH "${TURFWRATH_WINDOWS_QT}" "${TURFWRATH_WINDOWS_GTEST}")
list(APPEND CMAKE_PREFIX_PATH "${TURFWRATH_WINDOWS_QT}" "${TURFWRATH_WINDOWS_GTEST}")

# Programs built here run under wine, with Qt's DLLs and plugins found in Qt's folders.
if(NOT DEFINED TURFWRATH_WINE_DIR)
    set(TURFWRATH_WINE_DIR "${CMAKE_BINARY_DIR}/wine"
        CACHE PATH "The folder of the wine prefixes the Windows programs of this build run in")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${TURFWRATH_SOURCE_ROOT}/scripts/run-under-wine"
    --wine-dir "${TURFWRATH_WINE_DIR}" --path "${TURFWRATH_WINDOWS_QT}/bin")

# A check CMake builds for itself (try_compile) sees the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TURFWRATH_WINDOWS_QT TURFWRATH_WINDOWS_GTEST
     TURFWRATH_WINE_DIR)
