ambrena_gtest(test_window SOURCES test_window.cpp)
ambrena_gtest(test_references SOURCES test_references.cpp LABELS asan)
ambrena_gtest(test_dpi_144 SOURCES test_dpi.cpp SCREEN screen-144dpi.json)
ambrena_gtest(test_dpi_192 SOURCES test_dpi.cpp SCREEN screen-192dpi.json)

# A text outside code page 1253 must stop the build. The target is never built
# with the others; the test builds it and expects the compiler to refuse it.
add_executable(cp1253_foreign_text EXCLUDE_FROM_ALL compile_fail/foreign_text.cpp)
target_link_libraries(cp1253_foreign_text PRIVATE ambrena_core)
add_test(NAME cp1253_rejects_foreign_text
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target cp1253_foreign_text)
set_tests_properties(cp1253_rejects_foreign_text PROPERTIES WILL_FAIL TRUE LABELS "inprocess")
