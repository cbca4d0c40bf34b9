# Runs play.sh without any display: it must stop at once with its own message, not build and
# then end in Qt's abort:   cmake -DSCRIPT=<play.sh> -P play_without_display.cmake
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash ${SCRIPT}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT result EQUAL 1 OR NOT err MATCHES "no graphical session" OR NOT out STREQUAL "")
    message(FATAL_ERROR "play.sh without a display: exit ${result}\n${out}${err}")
endif()
