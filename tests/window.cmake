ambrena_gtest(test_window SOURCES test_window.cpp)
ambrena_gtest(test_references SOURCES test_references.cpp)
