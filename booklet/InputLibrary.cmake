# The booklet printer's reading of boards and their completions, without Qt: a library of its
# own so that the fuzz targets (fuzz/CMakeLists.txt) build it from this same definition.
add_library(vorlik_booklet_input STATIC
    ${CMAKE_CURRENT_LIST_DIR}/input.h ${CMAKE_CURRENT_LIST_DIR}/input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/completion.h ${CMAKE_CURRENT_LIST_DIR}/completion.cpp)
target_link_libraries(vorlik_booklet_input PUBLIC vorlik_engine PRIVATE vorlik_warnings)
