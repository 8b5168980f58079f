# Every program and test is built hardened, as a distribution builds its packages:
# a stack protector, position-independent executables, relocations made read-only
# after start with every symbol bound at start, and the string and memory functions
# checked where the compiler knows the buffer sizes.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro,-z,now)
# The checked functions need optimisation, and the sanitizers check those calls
# themselves (their own versions would hide them from the sanitizers).
if(NOT TARVEX_SANITIZE AND NOT TARVEX_FUZZ)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
