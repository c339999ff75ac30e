# The daily gift and the free coins driven headless: stored times read at a given --now, a scripted
# claim, ten free-coin videos through one cycle.
if(TARGET vexmoor)
    add_test(NAME e2e.RewardsHeadless
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/rewards_headless.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.RewardsHeadless PROPERTIES TIMEOUT 120)
endif()
# Rewards that outlive the scene and the run: left mid-count, claimed over another, quit mid-spin,
# killed mid-video.
if(TARGET vexmoor)
    add_test(NAME e2e.RewardsOwed COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/rewards_owed.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.RewardsOwed PROPERTIES TIMEOUT 120)
endif()
