ambrena_gtest(test_reveal SOURCES test_reveal.cpp LABELS asan)
ambrena_gtest(test_keyboard SOURCES test_keyboard.cpp)
