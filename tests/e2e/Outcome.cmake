# The screens around a battle, through the game binary.

if(TARGET vexmoor)
    add_test(NAME e2e.VictoryPrefs COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/victory_prefs.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.VictoryPrefs PROPERTIES TIMEOUT 120)
    # Lost, revived by a rewarded video pressed by name, then won: all through an input script.
    add_test(NAME e2e.OutcomeRevive COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/outcome_revive.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.OutcomeRevive PROPERTIES TIMEOUT 120)
endif()
