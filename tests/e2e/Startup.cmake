# Start-up: what a headless run loads, the start-up timelines, a binary without its window module.
if(TARGET vexmoor AND TARGET vexmoor_window)
    add_test(NAME e2e.Startup COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/startup.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.Startup PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
# Without a display: one line naming a headless command that plays.
if(TARGET vexmoor)
    add_test(NAME e2e.NoDisplay COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/no_display.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.NoDisplay PROPERTIES TIMEOUT 60)
endif()
