ambrena_gtest(test_buttons SOURCES test_buttons.cpp)
ambrena_gtest(test_labels SOURCES test_labels.cpp)
