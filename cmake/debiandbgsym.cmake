# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS). The -dbgsym
# package as CPack makes it names its files in md5sums by their paths in the
# build folder, and has no documentation folder: it is packed again from its own
# contents the way Debian's debug packages are, with the sums of its files by
# their installed paths and its documentation folder a link to the one of the
# package it belongs to.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "/([^/_]+)-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    set(owner ${CMAKE_MATCH_1})
    find_program(dpkg_deb dpkg-deb REQUIRED)
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND ${dpkg_deb} --raw-extract ${package} ${tree}
                    COMMAND_ERROR_IS_FATAL ANY)

    file(GLOB_RECURSE debug_files RELATIVE ${tree} ${tree}/usr/lib/debug/*.debug)
    list(SORT debug_files)
    set(sums "")
    foreach(debug_file IN LISTS debug_files)
        file(MD5 ${tree}/${debug_file} sum)
        string(APPEND sums "${sum}  ${debug_file}\n")
        file(CHMOD ${tree}/${debug_file} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${owner} ${tree}/usr/share/doc/${owner}-dbgsym SYMBOLIC)

    execute_process(COMMAND ${dpkg_deb} --root-owner-group --build ${tree} ${package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
