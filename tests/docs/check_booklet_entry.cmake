# Validates the booklet window's desktop entry with desktop-file-validate:
#   cmake -DVALIDATE=<desktop-file-validate> -DENTRY=<file> -P check_booklet_entry.cmake
# The entry lists the window in two main categories, Education and Game, on purpose: teachers
# find it in the education menu, players in the games menu. The validator's hint about exactly
# that is expected; any other hint, warning or error fails.
execute_process(COMMAND ${VALIDATE} ${ENTRY} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
set(expected_hint "${ENTRY}: hint: value \"Education;Game;LogicGame;\" for key \"Categories\" in group \"Desktop Entry\" contains more than one main category; application might appear more than once in the application menu\n")
string(REPLACE "${expected_hint}" "" rest "${out}${err}")
if(NOT result EQUAL 0 OR NOT rest STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate (${result}):\n${out}${err}")
endif()
if(NOT "${out}" STREQUAL "${expected_hint}")
    message(FATAL_ERROR "the entry is no longer in both the education and the games menu:\n${out}")
endif()
message("${ENTRY}: valid, in the education and the games menus")
