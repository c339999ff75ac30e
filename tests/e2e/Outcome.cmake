# The screens around a battle, through the game binary.

if(TARGET vexmoor)
    add_test(NAME e2e.VictoryPrefs COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/victory_prefs.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.VictoryPrefs PROPERTIES TIMEOUT 120)
endif()
