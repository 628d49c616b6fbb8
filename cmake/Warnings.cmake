# High warning level for our own targets; third-party code is left alone.
function(dravnik_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
        -Wunused -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
        -Wformat=2 -Wimplicit-fallthrough -Wmisleading-indentation)
    if(DRAVNIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
