# How headless runs end: by their time, by a stop signal, battle after battle.

if(TARGET vexmoor)
    add_test(NAME e2e.RunStop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_stop.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.RunStop PROPERTIES TIMEOUT 60)
endif()

if(TARGET vexmoor AND TARGET vexmoor_sdl)
    # FIFOs and device nodes at every path a run writes or reads.
    add_test(NAME e2e.OddFiles COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/odd_files.sh $<TARGET_FILE:vexmoor>
                                       ${CMAKE_CURRENT_SOURCE_DIR}/scripts/services.txt)
    set_tests_properties(e2e.OddFiles PROPERTIES TIMEOUT 240)
endif()
