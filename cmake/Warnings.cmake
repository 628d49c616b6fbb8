# High warning level for our own targets; third-party code is left alone.
function(dravnik_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
        -Wunused -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
        -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation)
    # GCC 12 at -O2 and above reports -Wrestrict on ordinary std::string
    # concatenation (GCC bug 105329); it finds nothing real in this code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(DRAVNIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
