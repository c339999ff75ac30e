# The preference store through the game binary.

if(TARGET vexmoor)
    add_test(NAME e2e.SaveErrorsExit COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/save_errors_exit.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.SaveErrorsExit PROPERTIES TIMEOUT 60)
endif()
