# The game's set-up without SDL, shared by the desktop executable and the browser build.
set(CLEARWAY_SETUP_SOURCES GameSetup.cpp LayoutReport.cpp LegalPagesHost.cpp PlayShell.cpp Runtime.cpp
    SaveFailedTip.cpp)
list(TRANSFORM CLEARWAY_SETUP_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_library(clearway_setup STATIC ${CLEARWAY_SETUP_SOURCES})
target_link_libraries(clearway_setup PUBLIC game engine PRIVATE nlohmann_json::nlohmann_json fmt::fmt
    spdlog::spdlog clearway_warnings)
