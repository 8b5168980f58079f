# Installs the program, the simulator, tarvexctl, the shipped data, the desktop entry, icon,
# metainfo and the launcher, and describes the Debian package (cpack -G DEB).

include(GNUInstallDirs)

set(TARVEX_APP_ID org.tarvexterm.TarvexTerm)
set(TARVEX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TARVEX_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/tarvexterm)
set(TARVEX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tarvexterm)
# Named after the package, as Debian wants, not after the project.
set(TARVEX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarvexterm)

# The program itself stays out of PATH: it must start in a prepared directory,
# which is the launcher's job.
install(TARGETS tarvexterm RUNTIME DESTINATION ${TARVEX_PROGRAM_DIR})
install(TARGETS smcsim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# tarvexctl finds the data directory by itself, so it needs no launcher.
install(TARGETS tarvexctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The descriptions of the data files are documentation; nothing reads them at run time.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${TARVEX_DATA_DIR}
        PATTERN README.md EXCLUDE)
# The README of the installation speaks to users; the project's own is for its developers.
install(FILES ${TARVEX_PACKAGING_DIR}/README.installed.md DESTINATION ${TARVEX_DOC_DIR}
        RENAME README.md)
install(FILES ${TARVEX_PACKAGING_DIR}/copyright DESTINATION ${TARVEX_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION ${TARVEX_DOC_DIR}
        RENAME data-files.md)
install(FILES ${PROJECT_SOURCE_DIR}/sim/README.md DESTINATION ${TARVEX_DOC_DIR}
        RENAME smcsim.md)

# The launcher finds the program and the data relative to itself, so a staged or
# relocated installation works as well as the one in the prefix it was built for.
file(RELATIVE_PATH LAUNCHER_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/tarvexterm/tarvexterm)
file(RELATIVE_PATH LAUNCHER_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/tarvexterm)
configure_file(${TARVEX_PACKAGING_DIR}/tarvexterm-launcher.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/tarvexterm @ONLY)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/packaging/tarvexterm
        DESTINATION ${CMAKE_INSTALL_BINDIR})

# The changelog's newest entry is the release: its version must be the program's,
# and its date is the one the manual pages and the metainfo carry.
file(STRINGS ${TARVEX_PACKAGING_DIR}/changelog tarvex_changelog_heads REGEX "^tarvexterm \\(")
list(GET tarvex_changelog_heads 0 tarvex_changelog_head)
if(NOT tarvex_changelog_head MATCHES "^tarvexterm \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with '${tarvex_changelog_head}', "
                        "not with version ${PROJECT_VERSION} of src/common/shared.h")
endif()
file(STRINGS ${TARVEX_PACKAGING_DIR}/changelog tarvex_changelog_dates
     REGEX "^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9] ")
list(GET tarvex_changelog_dates 0 tarvex_changelog_date)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${tarvex_changelog_date}")
set(tarvex_year ${CMAKE_MATCH_3})
set(tarvex_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND tarvex_months ${CMAKE_MATCH_2} tarvex_month)
math(EXPR tarvex_month "${tarvex_month} + 1")
math(EXPR tarvex_day "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^([0-9])$" "0\\1" tarvex_month ${tarvex_month})
string(REGEX REPLACE "^([0-9])$" "0\\1" tarvex_day ${tarvex_day})
set(TARVEX_RELEASE_DATE ${tarvex_year}-${tarvex_month}-${tarvex_day})

# The manual pages carry the version and release date. Debian wants them and the
# changelog compressed, without a time stamp in the compressed file; the changelog
# of a package that is its own upstream is called changelog.gz.
foreach(page tarvexterm smcsim tarvexctl)
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/packaging/${page}.1)
    configure_file(${TARVEX_PACKAGING_DIR}/man/${page}.1.in ${man_page} @ONLY)
    list(APPEND TARVEX_MAN_PAGES ${man_page}.gz)
endforeach()
set(TARVEX_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
foreach(compressed IN LISTS TARVEX_MAN_PAGES TARVEX_CHANGELOG)
    string(REGEX REPLACE "\\.gz$" "" plain ${compressed})
    if(compressed STREQUAL TARVEX_CHANGELOG)
        set(plain ${TARVEX_PACKAGING_DIR}/changelog)
    endif()
    add_custom_command(OUTPUT ${compressed} COMMAND gzip -9n -c ${plain} > ${compressed}
                       DEPENDS ${plain} VERBATIM)
endforeach()
add_custom_target(manpages ALL DEPENDS ${TARVEX_MAN_PAGES} ${TARVEX_CHANGELOG})
install(FILES ${TARVEX_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TARVEX_CHANGELOG} DESTINATION ${TARVEX_DOC_DIR})
install(FILES ${TARVEX_PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tarvexterm)

configure_file(${TARVEX_PACKAGING_DIR}/${TARVEX_APP_ID}.metainfo.xml
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TARVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TARVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TARVEX_PACKAGING_DIR}/${TARVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVEX_PACKAGING_DIR}/icons/${TARVEX_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48x48 256x256)
    install(FILES ${TARVEX_PACKAGING_DIR}/icons/${size}/${TARVEX_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps)
endforeach()

set(TARVEX_PACKAGE_CONTACT "TarvexTerm maintainers <maintainers@tarvexterm.invalid>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvexterm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Terminal and configuration tool for stepper-motor controllers")
# Wrapped as Debian wants it: lines of at most 80 characters with the space the
# package's control file puts in front of each.
set(CPACK_PACKAGE_DESCRIPTION
    "TarvexTerm talks to up to sixteen stepper-motor controllers on one serial
line or TCP connection: commands and replies, a live status panel, jogging,
command lists, user buttons, parameter dialogs, configuration clones and
exports. tarvexctl does the same from scripts, without a window; the
controller simulator smcsim comes with it.")
set(CPACK_PACKAGE_CONTACT ${TARVEX_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The binaries go stripped into the package and their debug information into
# tarvexterm-dbgsym (a .ddeb beside the .deb), as Debian's own packages do.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debianstaging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debiandbgsym.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# Names the source of the debug package too, which links its documentation to ours.
set(CPACK_DEBIAN_PACKAGE_SOURCE tarvexterm)
# The libraries come from the binaries themselves. Recommended: the icon theme the
# entry's icon lives in, and Qt's Wayland plugin for those who ask for native
# Wayland (the launcher prefers X, see README.md).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme, qt6-wayland")
include(CPack)
