# What makes turfwrath.exe a Windows program, included by src/CMakeLists.txt in the Windows
# build: a GUI program (no console window; Qt's entry point, Qt6::EntryPointPrivate, gives it
# WinMain and calls main), its icon, version information and manifest (turfwrath.rc.in), and
# beside it in the build folder the DLLs and Qt plugins it runs with, so that the build folder
# is the game's folder as it is shipped (docs/packaging.md).
set_target_properties(turfwrath PROPERTIES WIN32_EXECUTABLE ON)

# The version in the four numbers Windows wants: 1.0 is 1.0.0.0.
set(version_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part IN ITEMS "${PROJECT_VERSION_PATCH}" "${PROJECT_VERSION_TWEAK}")
    if(part STREQUAL "")
        set(part 0)
    endif()
    list(APPEND version_parts ${part})
endforeach()
list(JOIN version_parts "." TURFWRATH_WINDOWS_VERSION)
list(JOIN version_parts "," TURFWRATH_WINDOWS_VERSION_COMMAS)
# The year of the copyright, as the Debian copyright file gives it.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/copyright copyright_line
     REGEX "^Copyright: [0-9]+ The Turfwrath team$" LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+" TURFWRATH_COPYRIGHT_YEAR "${copyright_line}")
if(NOT TURFWRATH_COPYRIGHT_YEAR)
    message(FATAL_ERROR "data/debian/copyright names no year of the Turfwrath team's copyright")
endif()

set(TURFWRATH_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/windows/turfwrath.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/turfwrath.manifest ${TURFWRATH_MANIFEST_FILE} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/turfwrath.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/windows/turfwrath.rc @ONLY)
target_sources(turfwrath PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/turfwrath.rc)
# The .ico is drawn by the icon writer (data/CMakeLists.txt); the resource compiler reads it.
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/windows/turfwrath.rc APPEND PROPERTY
             OBJECT_DEPENDS ${TURFWRATH_ICO_FILE} ${TURFWRATH_MANIFEST_FILE})
add_dependencies(turfwrath turfwrath_icon_files)

# The DLLs and plugins the game loads, beside it: Qt's (Core, Gui, Widgets; the Windows
# platform; the style of Windows' own look, named for each Qt version), and the C and C++
# runtime of mingw-w64, stripped of its debugging information (libstdc++ is 23 MB with it,
# 2 MB without).
set(qt_root ${TURFWRATH_WINDOWS_QT})
set(runtime_files)
foreach(module Core Gui Widgets)
    list(APPEND runtime_files "${qt_root}/bin/Qt6${module}.dll=Qt6${module}.dll")
endforeach()
list(APPEND runtime_files "${qt_root}/plugins/platforms/qwindows.dll=platforms/qwindows.dll")
file(GLOB style_plugins RELATIVE ${qt_root}/plugins/styles ${qt_root}/plugins/styles/*.dll)
if(NOT style_plugins)
    message(FATAL_ERROR "${qt_root} has no style plugin (scripts/build-qt-windows builds it)")
endif()
foreach(style IN LISTS style_plugins)
    list(APPEND runtime_files "${qt_root}/plugins/styles/${style}=styles/${style}")
endforeach()
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_file OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_file}" OR NOT EXISTS "${dll_file}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
    endif()
    list(APPEND runtime_files "${dll_file}=${dll}")
endforeach()
find_program(TURFWRATH_MINGW_STRIP ${TURFWRATH_MINGW_TRIPLET}-strip REQUIRED)

set(runtime_outputs)
foreach(entry IN LISTS runtime_files)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    set(output ${CMAKE_BINARY_DIR}/${to})
    get_filename_component(output_folder ${output} DIRECTORY)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
        COMMAND ${TURFWRATH_MINGW_STRIP} --strip-debug -o ${output} ${from}
        DEPENDS ${from}
        COMMENT "Putting ${to} beside the game"
        VERBATIM)
    list(APPEND runtime_outputs ${output})
    get_filename_component(install_folder ${to} DIRECTORY)
    install(FILES ${output} DESTINATION ${TURFWRATH_INSTALL_BINDIR}/${install_folder})
endforeach()
add_custom_target(turfwrath_runtime_files ALL DEPENDS ${runtime_outputs})
add_dependencies(turfwrath turfwrath_runtime_files)
