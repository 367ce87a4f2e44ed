# The game's icon, one PNG file a size of the icon theme, drawn at build time by the icon writer
# (tools/generate_icons.cpp): the sizes and where the build puts the files. data/ draws and
# installs them (the target turfwrath_icon_files), src/ builds them into the game, the tests
# read them. The top CMakeLists.txt includes this before any folder, so each folder sees the
# same files whatever the order of the folders, and depends on turfwrath_icon_files to have
# them drawn.
#
# There is no scalable SVG: the icon is drawn differently at each size, the sizes up to 256
# pixels cover launchers, docks and software centres, and Qt 6.4's SVG writer (another build
# dependency, qt6-svg-dev) drops the clipping the drawing relies on.
set(TURFWRATH_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TURFWRATH_ICON_ROOT ${CMAKE_BINARY_DIR}/icons/hicolor)
set(TURFWRATH_ICON_FILES)
foreach(size IN LISTS TURFWRATH_ICON_SIZES)
    list(APPEND TURFWRATH_ICON_FILES
         ${TURFWRATH_ICON_ROOT}/${size}x${size}/apps/${TURFWRATH_APP_ID}.png)
endforeach()
# The Windows build also draws the icon as one .ico file of every size above, which the
# resources of turfwrath.exe hold (src/windows/turfwrath.rc.in).
set(TURFWRATH_ICO_FILE ${CMAKE_BINARY_DIR}/icons/turfwrath.ico)
