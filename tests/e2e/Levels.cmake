# Every level played by the autoplay, headless, with fixed seeds and no revive: each must end in
# victory within its frame budget, and 10 s of game time later still be won with no enemy left; the
# endless mode must get past wave 20. One test per level and seed, so ctest spreads them over the cores.
#
# Budgets are frames at 60 per second: one and a half times the longest victory seen over seeds 1 to
# 40 (rounded up to ten seconds). A level that takes longer than that has changed its pace.

if(TARGET vexmoor)
    set(level_budgets 4200 3000 5400 6000 6600 6600 9000 9000 9600 9000 12000 12600 11400 13200 19800 13200
                      15000 14400 16200 20400 16800 15600 18600)
    # The sanitizer builds run many times slower: there one seed of the first level and of each boss
    # level, three seeds of every level otherwise.
    if(VEXMOOR_SANITIZE)
        set(level_seeds 1)
        set(sanitized_levels 1 5 10 15 20 23)
    else()
        set(level_seeds 1 2 3)
    endif()
    # Each run passes on its exit status and its line both (expect_output.sh says why).
    set(expect bash ${CMAKE_CURRENT_SOURCE_DIR}/expect_output.sh)
    set(level 0)
    foreach(budget IN LISTS level_budgets)
        math(EXPR level "${level} + 1")
        if(VEXMOOR_SANITIZE AND NOT level IN_LIST sanitized_levels)
            continue()
        endif()
        foreach(seed IN LISTS level_seeds)
            set(name e2e.Autoplay.Level${level}.Seed${seed})
            # Won within the budget, still won 10 s of game time later, and nothing left about.
            add_test(NAME ${name}
                     COMMAND ${expect} "\"outcome\":\"victory\".*\"decided\":\"victory\",\"enemiesLeft\":0[,}]"
                             $<TARGET_FILE:vexmoor> --headless --scene Level${level} --seed ${seed} --autoplay
                             --frames ${budget} --past-end 10)
            set_tests_properties(${name} PROPERTIES TIMEOUT 300)
        endforeach()
    endforeach()
    # 24000 frames see wave 26 or so; a defeat after wave 20 passes too.
    foreach(seed IN LISTS level_seeds)
        set(name e2e.Autoplay.Endless.Seed${seed})
        add_test(NAME ${name} COMMAND ${expect} "\"wave\":([2-9][0-9]|[1-9][0-9][0-9]),"
                                      $<TARGET_FILE:vexmoor> --headless --scene Endless --seed ${seed} --autoplay
                                      --frames 24000)
        set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    endforeach()

    # The shipped content passes the check; a broken copy fails it with the file, line and field.
    add_test(NAME e2e.CheckContent COMMAND ${expect} "content OK" $<TARGET_FILE:vexmoor> --check-content)
    add_test(NAME e2e.CheckContentBroken
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_content_broken.sh $<TARGET_FILE:vexmoor>
                     ${PROJECT_SOURCE_DIR}/content)
endif()

# The wrapper the runs above pass through fails a run that exits non-zero, or whose sanitizer spoke.
add_test(NAME e2e.ExpectOutput COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/expect_output_check.sh)
