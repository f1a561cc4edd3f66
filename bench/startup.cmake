# The start-up benchmark's programs; bench/run_startup.sh runs them on a private X server.
add_executable(bench_first_frame ${CMAKE_CURRENT_LIST_DIR}/startup/first_frame.cpp)
target_link_libraries(bench_first_frame PRIVATE X11::X11)

add_executable(bench_naive_slideshow ${CMAKE_CURRENT_LIST_DIR}/startup/naive_slideshow.cpp)
target_link_libraries(bench_naive_slideshow PRIVATE ambrena_core)

add_executable(bench_empty_window ${CMAKE_CURRENT_LIST_DIR}/startup/empty_window.cpp)
target_link_libraries(bench_empty_window PRIVATE Qt6::Widgets)
target_include_directories(bench_empty_window PRIVATE ${PROJECT_SOURCE_DIR})

# Ambrena's own start with a mark after each step, for the breakdown.
add_executable(bench_startup_phases ${CMAKE_CURRENT_LIST_DIR}/startup/phases.cpp)
target_link_libraries(bench_startup_phases PRIVATE ambrena_core)

add_custom_target(bench_startup_tools)
add_dependencies(bench_startup_tools
    ambrena bench_first_frame bench_naive_slideshow bench_empty_window bench_startup_phases)
