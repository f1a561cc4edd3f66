# Reads the committed pointer and compares it with what tools/make_cursor writes.
# Labelled asan so that the malformed files also run under AddressSanitizer.
ambrena_gtest(test_cursor_file
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/test_cursor_file.cpp
        ${PROJECT_SOURCE_DIR}/tools/make_cursor/cursor_writer.cpp
        ${PROJECT_SOURCE_DIR}/tools/make_cursor/magnifier.cpp
    LABELS asan
)
