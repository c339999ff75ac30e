# Recorded play. A committed recording of a game played in a window replays headless to a pinned
# state hash, so any change that alters the simulation shows here. When a change means to alter
# it: replay the file (vexmoor --headless --input tests/e2e/recordings/level1_drag.rec), check that
# the game still plays as it should (the same options with --screenshot, or in the window), and pin
# the new stateHash below. Record a new file (tests/e2e/record_replay.sh path/to/vexmoor new.rec)
# when the input itself no longer fits the game.

if(TARGET vexmoor)
    set(level1_drag_hash 4f9d7599371ae262)
    add_test(NAME e2e.Replay.Level1Drag
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/expect_output.sh "\"stateHash\":\"${level1_drag_hash}\""
                     $<TARGET_FILE:vexmoor> --headless --input ${CMAKE_CURRENT_SOURCE_DIR}/recordings/level1_drag.rec)
    set_tests_properties(e2e.Replay.Level1Drag PROPERTIES TIMEOUT 60)
endif()

if(TARGET vexmoor AND TARGET vexmoor_sdl)
    # Recorded in a real window under a virtual X display, replayed headless to the same state.
    add_test(NAME e2e.RecordReplay COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/record_replay.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.RecordReplay PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
