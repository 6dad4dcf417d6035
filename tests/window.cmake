# The real window under a virtual X display: click into it, check that the picture changed.
if(TARGET clearway AND TARGET platform_sdl)
    add_test(NAME window.ClickMovesTheMarker
        COMMAND ${CMAKE_SOURCE_DIR}/tests/window_test.sh $<TARGET_FILE:clearway> ${CMAKE_CURRENT_BINARY_DIR}/window_test)
    set_tests_properties(window.ClickMovesTheMarker PROPERTIES
        SKIP_RETURN_CODE 77 TIMEOUT 120
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;SDL_AUDIODRIVER=dummy")
endif()
