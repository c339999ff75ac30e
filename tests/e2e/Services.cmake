# The platform services' stand-ins driven by an input script in headless runs.
if(TARGET vexmoor)
    add_test(NAME e2e.ServicesHeadless
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/services_headless.sh $<TARGET_FILE:vexmoor>
                     ${CMAKE_CURRENT_SOURCE_DIR}/scripts/services.txt)
    set_tests_properties(e2e.ServicesHeadless PROPERTIES TIMEOUT 120)
endif()

if(TARGET vexmoor AND TARGET vexmoor_sdl)
    # The overlays and the share in a real window with real pointer events (about 20 seconds).
    add_test(NAME e2e.WindowServices COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/window_services.sh $<TARGET_FILE:vexmoor>)
    set_tests_properties(e2e.WindowServices PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0")
endif()
