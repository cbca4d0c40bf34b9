# The hardening Debian builds its packages with: stack protector, format checks, fortified
# C library calls, position-independent executables, and full RELRO with immediate binding, so
# the relocation tables are read-only before the program runs any code of its own.
option(VORLIK_HARDENING "Build with the hardening flags of a Debian package" ON)
if(NOT VORLIK_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                    -Werror=format-security -fcf-protection)
# _FORTIFY_SOURCE needs the optimiser, and the sanitizers check the same calls themselves.
if(NOT VORLIK_SANITIZE)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)
