# Warning flags for our own targets; third-party headers come in as system includes.
add_library(vorlik_warnings INTERFACE)
target_compile_options(vorlik_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough)
if(VORLIK_WERROR)
    target_compile_options(vorlik_warnings INTERFACE -Werror)
endif()

# The engine is small and arithmetic-heavy: it also gets the conversion warnings.
add_library(vorlik_engine_warnings INTERFACE)
target_link_libraries(vorlik_engine_warnings INTERFACE vorlik_warnings)
target_compile_options(vorlik_engine_warnings INTERFACE -Wconversion -Wsign-conversion)

# Settings for every target that uses Qt.
add_library(vorlik_qt INTERFACE)
target_compile_definitions(vorlik_qt INTERFACE
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
    QT_NO_KEYWORDS)
