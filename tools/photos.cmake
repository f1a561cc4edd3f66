# Marker-level JPEG reading and editing, shared by the photo tool and the tests.
add_library(jpeg_markers STATIC ${CMAKE_CURRENT_LIST_DIR}/jpeg_markers.cpp)
target_include_directories(jpeg_markers PUBLIC ${PROJECT_SOURCE_DIR})

# libjpeg encoding, also used by the tests to make small JPEG fixtures.
add_library(photo_jpeg_encoder STATIC ${CMAKE_CURRENT_LIST_DIR}/make_photos/jpeg_encoder.cpp)
target_include_directories(photo_jpeg_encoder PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(photo_jpeg_encoder PUBLIC JPEG::JPEG)

# Renders assets/photos/foto1.jpg .. foto8.jpg; run it with no argument to
# rewrite them in place, or with a folder to write them there.
set(MAKE_PHOTOS_DIR ${CMAKE_CURRENT_LIST_DIR}/make_photos)
add_executable(make_photos
    ${MAKE_PHOTOS_DIR}/main.cpp
    ${MAKE_PHOTOS_DIR}/canvas.cpp
    ${MAKE_PHOTOS_DIR}/develop.cpp
    ${MAKE_PHOTOS_DIR}/exif.cpp
    ${MAKE_PHOTOS_DIR}/noise.cpp
    ${MAKE_PHOTOS_DIR}/shapes.cpp
    ${MAKE_PHOTOS_DIR}/water.cpp
    ${MAKE_PHOTOS_DIR}/relief.cpp
    ${MAKE_PHOTOS_DIR}/sky.cpp
    ${MAKE_PHOTOS_DIR}/village.cpp
    ${MAKE_PHOTOS_DIR}/scene_seaside.cpp
    ${MAKE_PHOTOS_DIR}/scene_lake.cpp
    ${MAKE_PHOTOS_DIR}/scene_olives.cpp
    ${MAKE_PHOTOS_DIR}/scene_hall.cpp
    ${MAKE_PHOTOS_DIR}/scene_harbour.cpp
    ${MAKE_PHOTOS_DIR}/scene_street.cpp
    ${MAKE_PHOTOS_DIR}/scene_poppies.cpp
    ${MAKE_PHOTOS_DIR}/scene_night.cpp
)
target_link_libraries(make_photos PRIVATE jpeg_markers photo_jpeg_encoder)
target_compile_definitions(make_photos PRIVATE AMBRENA_PHOTOS_DIR="${PROJECT_SOURCE_DIR}/assets/photos")
