# End-to-end tests: the program itself on a private desktop (Xvfb with a window
# manager, or a headless Wayland compositor), driven with xdotool and read back
# from screenshots, window properties and the Wayland protocol (see e2e/lib.sh).

set(AMBRENA_E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

# Reads the pointer image, which no X command-line tool shows.
add_executable(e2e_cursor_probe ${AMBRENA_E2E_DIR}/cursor_probe.cpp)
target_link_libraries(e2e_cursor_probe PRIVATE X11::X11 X11::Xfixes)

set(AMBRENA_E2E_SCENARIOS window exit reveal_mouse reveal_keys typing no_display)
foreach(scenario IN LISTS AMBRENA_E2E_SCENARIOS)
    add_test(NAME e2e_${scenario} COMMAND bash ${AMBRENA_E2E_DIR}/${scenario}.sh $<TARGET_FILE:ambrena>)
endforeach()
add_test(NAME e2e_pointer
         COMMAND bash ${AMBRENA_E2E_DIR}/pointer.sh $<TARGET_FILE:ambrena> $<TARGET_FILE:e2e_cursor_probe>)

# One scenario over the desktops people use (see DESKTOPS in e2e/lib.sh).
set(AMBRENA_E2E_DESKTOPS metacity mutter openbox xfwm4 none weston mutter-wayland)
set(AMBRENA_E2E_DESKTOP_TESTS)
foreach(desktop IN LISTS AMBRENA_E2E_DESKTOPS)
    add_test(NAME e2e_desktop_${desktop}
             COMMAND bash ${AMBRENA_E2E_DIR}/desktop.sh $<TARGET_FILE:ambrena> ${desktop})
    list(APPEND AMBRENA_E2E_DESKTOP_TESTS e2e_desktop_${desktop})
endforeach()

list(TRANSFORM AMBRENA_E2E_SCENARIOS PREPEND e2e_)
set_tests_properties(${AMBRENA_E2E_SCENARIOS} e2e_pointer ${AMBRENA_E2E_DESKTOP_TESTS}
                     PROPERTIES LABELS "e2e" TIMEOUT 120)
