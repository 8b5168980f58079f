# Run by cpack on the staged installation, before the Debian package is made of it
# (CPACK_PRE_BUILD_SCRIPTS); cpack then moves the debug information into the
# -dbgsym package and strips the binaries.
set(stage ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

# The compiler's notes (.comment, .note) are of no use in an installed binary;
# Debian's own packages leave them out.
find_program(objcopy objcopy REQUIRED)
file(GLOB binaries ${stage}/bin/* ${stage}/libexec/tarvexterm/*)
foreach(binary IN LISTS binaries)
    file(READ ${binary} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND ${objcopy} --remove-section=.comment --remove-section=.note
                                ${binary} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

# The licence text shown by Help > License is the GPL-3 every Debian system has:
# the package points to that copy rather than carry another one.
set(licence ${stage}/share/tarvexterm/gpl.txt)
set(common_licence /usr/share/common-licenses/GPL-3)
if(EXISTS ${common_licence})
    file(SHA256 ${licence} shipped)
    file(SHA256 ${common_licence} common)
    if(shipped STREQUAL common)
        file(REMOVE ${licence})
        file(CREATE_LINK ../common-licenses/GPL-3 ${licence} SYMBOLIC)
    endif()
endif()
