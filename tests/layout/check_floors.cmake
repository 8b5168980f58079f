# Fails when a source file includes a folder on a higher floor than its own, or a
# neighbour on its own floor, or another folder's private header (a name ending
# in "_private.h", such as the link state's writable view). Floors, lowest first;
# folders on one floor never include each other (the windows; the two programs on top).
#   cmake -DSOURCE_DIR=<src> -P check_floors.cmake
cmake_minimum_required(VERSION 3.25)

set(floors "common" "link" "units" "poll" "cmdlist tableau params transfer diag info" "mainwin"
           "app ctl")

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "No source folder: ${SOURCE_DIR}")
endif()

set(known_folders)
set(floor 0)
foreach(folders IN LISTS floors)
    string(REPLACE " " ";" folders "${folders}")
    foreach(folder IN LISTS folders)
        set(floor_of_${folder} ${floor})
        list(APPEND known_folders ${folder})
    endforeach()
    math(EXPR floor "${floor} + 1")
endforeach()

set(faults)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    if(source STREQUAL folder)
        continue() # a file at the top of src/ belongs to no floor
    endif()
    if(NOT folder IN_LIST known_folders)
        list(APPEND faults "${source}: the folder ${folder} has no floor in check_floors.cmake")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^/\"]+)/.*" "\\1" target "${line}")
        if(NOT target STREQUAL folder AND line MATCHES "_private\\.h\"")
            string(STRIP "${line}" line)
            list(APPEND faults "${source}: ${line} is private to ${target}")
            continue()
        endif()
        if(target STREQUAL folder OR NOT target IN_LIST known_folders)
            continue()
        endif()
        if(NOT floor_of_${target} LESS floor_of_${folder})
            string(STRIP "${line}" line)
            list(APPEND faults "${source}: ${line} reaches up or sideways (${folder} may include only lower floors)")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes that break the floors:\n${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files keep to their floors")
