# The prize wheel driven by an input script in headless runs, its balance read back from the
# preference file.
if(TARGET vexmoor)
    add_test(NAME e2e.WheelHeadless
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wheel_headless.sh $<TARGET_FILE:vexmoor>
                     ${CMAKE_CURRENT_SOURCE_DIR}/scripts/wheel_paid.txt)
    set_tests_properties(e2e.WheelHeadless PROPERTIES TIMEOUT 120)
endif()
