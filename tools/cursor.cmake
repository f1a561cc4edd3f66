# The magnifying-glass pointer. Remake the committed file with
#   cmake --build <build dir> --target cursor_asset
add_executable(make_cursor
    ${CMAKE_CURRENT_LIST_DIR}/make_cursor/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_cursor/cursor_writer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_cursor/magnifier.cpp
)
target_include_directories(make_cursor PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(make_cursor PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)  # plain C++, no Qt

add_custom_target(cursor_asset
    COMMAND make_cursor ${PROJECT_SOURCE_DIR}/assets/cursor/magnifier.cur
    DEPENDS make_cursor
    COMMENT "Writing assets/cursor/magnifier.cur"
    VERBATIM
)
