ambrena_gtest(test_reveal SOURCES test_reveal.cpp LABELS asan)
ambrena_gtest(test_keyboard SOURCES test_keyboard.cpp LABELS asan)
ambrena_gtest(test_model SOURCES test_model.cpp)
ambrena_gtest(test_views SOURCES test_views.cpp)
