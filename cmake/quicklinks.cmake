# Test and replay programs link with gold where it is installed and leave out the
# debug information of the libraries they link: they link in a fifth of the time.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold TARVEX_HAVE_GOLD)

macro(tarvex_quick_links)
    if(TARVEX_HAVE_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
    add_link_options(-Wl,--strip-debug)
endmacro()
