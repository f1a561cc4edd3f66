# Photos are already compressed; storing them raw lets the loader read them in place.
qt_add_resources(ambrena_core ambrena_assets
    PREFIX /
    BASE ${CMAKE_CURRENT_LIST_DIR}
    OPTIONS -no-compress
    FILES
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto1.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto2.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto3.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto4.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto5.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto6.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto7.jpg
        ${CMAKE_CURRENT_LIST_DIR}/photos/foto8.jpg
        ${CMAKE_CURRENT_LIST_DIR}/cursor/magnifier.cur
        ${CMAKE_CURRENT_LIST_DIR}/icon/ambrena.ico
)
