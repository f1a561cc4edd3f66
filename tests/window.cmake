ambrena_gtest(test_window SOURCES test_window.cpp)
ambrena_gtest(test_references SOURCES test_references.cpp LABELS asan)
ambrena_gtest(test_dpi_144 SOURCES test_dpi.cpp SCREEN screen-144dpi.json)
ambrena_gtest(test_dpi_192 SOURCES test_dpi.cpp SCREEN screen-192dpi.json)
