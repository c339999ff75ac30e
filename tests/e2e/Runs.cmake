# How headless runs end: by their time, by a stop signal, battle after battle.

if(TARGET vexmoor)
    add_test(NAME e2e.RunStop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_stop.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.RunStop PROPERTIES TIMEOUT 60)
endif()
