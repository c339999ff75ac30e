# How headless runs end: by their time, by a stop signal, battle after battle.

if(TARGET vexmoor)
    add_test(NAME e2e.RunStop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_stop.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.RunStop PROPERTIES TIMEOUT 60)
endif()

if(TARGET vexmoor)
    # The lines the window tests wait on, checked without a display.
    add_test(NAME e2e.EventLines COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/event_lines.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.EventLines PROPERTIES TIMEOUT 60)
endif()

if(TARGET vexmoor AND TARGET vexmoor_sdl)
    # FIFOs and device nodes at every path a run writes or reads.
    add_test(NAME e2e.OddFiles COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/odd_files.sh $<TARGET_FILE:vexmoor>
                                       ${CMAKE_CURRENT_SOURCE_DIR}/scripts/services.txt)
    set_tests_properties(e2e.OddFiles PROPERTIES TIMEOUT 240)
endif()

if(TARGET vexmoor AND TARGET vexmoor_sdl)
    # A window whose save folder cannot be made.
    add_test(NAME e2e.WindowNoSaveFolder
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_no_save_folder.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.WindowNoSaveFolder PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 150 RESOURCE_LOCK x_display
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
