# The real window under a virtual X display: click into it, check that the picture changed.
if(TARGET clearway AND TARGET platform_sdl)
    add_test(NAME window.ClickMovesTheMarker
        COMMAND ${CMAKE_SOURCE_DIR}/tests/window_test.sh $<TARGET_FILE:clearway> ${CMAKE_CURRENT_BINARY_DIR}/window_test)
    set_tests_properties(window.ClickMovesTheMarker PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 120
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;SDL_AUDIODRIVER=dummy")
endif()
# Two levels played in the window by clicks chosen from the reported layout, the level-end
# screens answered by their buttons, then the home screen's start; the progress read back from
# the store.
if(TARGET clearway AND TARGET platform_sdl)
    add_test(NAME window.PlaysLevelsByClicks
        COMMAND ${CMAKE_SOURCE_DIR}/tests/window_play_test.sh $<TARGET_FILE:clearway> ${CMAKE_CURRENT_BINARY_DIR}/window_play_test)
    set_tests_properties(window.PlaysLevelsByClicks PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 300
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;SDL_AUDIODRIVER=dummy")
endif()
