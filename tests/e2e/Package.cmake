# The Debian package, installed into a scratch root, played and removed. Once is enough: not in the
# sanitizer builds (a package of an instrumented binary proves nothing more).
if(TARGET vexmoor AND TARGET vexmoor_window AND NOT VEXMOOR_SANITIZE)
    add_test(NAME e2e.Package COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(e2e.Package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240 RESOURCE_LOCK x_display)
endif()
# The window remembered across runs: its place, size and full screen.
if(TARGET vexmoor AND TARGET vexmoor_window)
    add_test(NAME e2e.WindowState COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_state.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.WindowState PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180 RESOURCE_LOCK x_display
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
