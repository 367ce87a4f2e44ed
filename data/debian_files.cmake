# The Debian package's files (TURFWRATH_DEBIAN_LAYOUT): the manual page and the changelog
# compressed without a time stamp, and the copyright file, which points at Debian's own copy of
# the licence instead of holding it.
find_program(GZIP gzip REQUIRED)
set(debian_dir ${CMAKE_CURRENT_BINARY_DIR}/debian)
set(man_gz ${debian_dir}/turfwrath.6.gz)
set(changelog_gz ${debian_dir}/changelog.Debian.gz)
add_custom_command(
    OUTPUT ${man_gz} ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${debian_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/turfwrath.6 ${debian_dir}/turfwrath.6
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
            ${debian_dir}/changelog.Debian
    COMMAND ${GZIP} -9nf ${debian_dir}/turfwrath.6 ${debian_dir}/changelog.Debian
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/turfwrath.6 ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog
    COMMENT "Compressing the manual page and the changelog"
    VERBATIM)
add_custom_target(turfwrath_debian_files ALL DEPENDS ${man_gz} ${changelog_gz})
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${changelog_gz} ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright
        DESTINATION ${TURFWRATH_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME turfwrath)
