# The committed photos' file structure, the marker walker, and the JPEG loader.
ambrena_gtest(test_photo_assets SOURCES test_photo_assets.cpp)
target_link_libraries(test_photo_assets PRIVATE jpeg_markers)

ambrena_gtest(test_picture_loader SOURCES test_picture_loader.cpp)
target_link_libraries(test_picture_loader PRIVATE jpeg_markers photo_jpeg_encoder)
