# The step benchmark: one click and one repaint, in process on the offscreen platform.
find_package(benchmark REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(bench_step ${CMAKE_CURRENT_LIST_DIR}/bench_step.cpp)
target_link_libraries(bench_step PRIVATE ambrena_core Qt6::Test benchmark::benchmark)
target_compile_definitions(bench_step PRIVATE
    AMBRENA_BENCH_SCREEN="${PROJECT_SOURCE_DIR}/tests/support/screen-96dpi.json")
