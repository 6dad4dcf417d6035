# Counts heap allocations over steady frames. It replaces the global operator new, so it
# gets its own binary instead of changing allocation for every other test.
add_executable(clearway_alloc_tests ${CMAKE_CURRENT_SOURCE_DIR}/alloc/SteadyFrameAllocTest.cpp)
target_link_libraries(clearway_alloc_tests PRIVATE engine GTest::gtest GTest::gtest_main clearway_warnings)
gtest_discover_tests(clearway_alloc_tests
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    DISCOVERY_TIMEOUT 60)

# The same over a level in play.
add_executable(clearway_play_alloc_tests ${CMAKE_CURRENT_SOURCE_DIR}/alloc/PlayFrameAllocTest.cpp)
target_link_libraries(clearway_play_alloc_tests PRIVATE game engine GTest::gtest GTest::gtest_main clearway_warnings)
target_compile_definitions(clearway_play_alloc_tests PRIVATE CLEARWAY_SOURCE_ASSETS="${CLEARWAY_SOURCE_ASSETS}")
gtest_discover_tests(clearway_play_alloc_tests
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    DISCOVERY_TIMEOUT 60)
