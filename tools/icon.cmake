# make_icon: writes the icon file and the icon resources in assets/icon/ from the text
# pictures in make_icon/.
# The picture reader and the encoder are a library so that the tests can check the
# committed file against them.
add_library(make_icon_encoder STATIC
    ${CMAKE_CURRENT_LIST_DIR}/make_icon/icon_picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/make_icon/ico_writer.cpp)
target_include_directories(make_icon_encoder PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_executable(make_icon ${CMAKE_CURRENT_LIST_DIR}/make_icon/main.cpp)
target_link_libraries(make_icon PRIVATE make_icon_encoder)
set_target_properties(make_icon_encoder make_icon PROPERTIES AUTOMOC OFF)  # no Qt here

file(GLOB AMBRENA_ICON_PICTURES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_icon/*.txt)
# Not part of the normal build: it rewrites a committed file.
add_custom_target(regenerate_icon
    COMMAND make_icon ${CMAKE_CURRENT_LIST_DIR}/make_icon ${PROJECT_SOURCE_DIR}/assets/icon
    DEPENDS ${AMBRENA_ICON_PICTURES}
    COMMENT "Writing assets/icon/ from tools/make_icon/*.txt"
    VERBATIM)
