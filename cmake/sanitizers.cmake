# TARVEX_SANITIZE lists the sanitizers every target is built with, e.g.
# "address,undefined" (tools/test.sh --sanitize). A finding stops the program:
# nothing is allowed to recover and go on.
set(TARVEX_SANITIZE "" CACHE STRING "Sanitizers to build with, comma-separated")
option(TARVEX_FUZZ "Build the fuzz harnesses as libFuzzer programs (clang)" OFF)

if(TARVEX_SANITIZE)
    add_compile_options(-fsanitize=${TARVEX_SANITIZE} -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TARVEX_SANITIZE})
endif()

if(TARVEX_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TARVEX_FUZZ needs clang (libFuzzer)")
    endif()
    # Coverage for libFuzzer in every library the harnesses link.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
