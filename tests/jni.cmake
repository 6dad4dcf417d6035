# The phone's host bridge over JNI (platform/jni), proven against a JVM started in-process with
# a small Java test host (tests/jni/java). Optional: a JDK is not needed to play.
find_package(Java COMPONENTS Development QUIET)
# Without JAVA_HOME, take the JDK that the javac on PATH belongs to (Debian keeps it under /usr/lib/jvm).
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME} AND Java_JAVAC_EXECUTABLE)
    get_filename_component(_javac_real "${Java_JAVAC_EXECUTABLE}" REALPATH)
    get_filename_component(_jdk_bin "${_javac_real}" DIRECTORY)
    get_filename_component(JAVA_HOME "${_jdk_bin}" DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM QUIET)
if(NOT JNI_FOUND OR NOT Java_JAVAC_EXECUTABLE)
    message(STATUS "JNI bridge test skipped: no JDK found (install openjdk-17-jdk-headless or set JAVA_HOME)")
    add_test(NAME VynJniHost.NoJdk COMMAND ${CMAKE_COMMAND} -E echo "JNI bridge test skipped: no JDK found at configure time")
    set_tests_properties(VynJniHost.NoJdk PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
    return()
endif()
message(STATUS "JNI bridge test: javac ${Java_JAVAC_EXECUTABLE}, jni.h in ${JAVA_INCLUDE_PATH}")

file(GLOB PLATFORM_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/jni/*.cpp)
add_library(platform_jni STATIC ${PLATFORM_JNI_SOURCES})
target_link_libraries(platform_jni PUBLIC game engine JNI::JNI PRIVATE clearway_warnings)

set(JNI_JAVA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/jni/java)
set(JNI_CLASSES_DIR ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
file(GLOB_RECURSE JNI_JAVA_SOURCES CONFIGURE_DEPENDS ${JNI_JAVA_DIR}/*.java)
add_custom_command(
    OUTPUT ${JNI_CLASSES_DIR}/com/android/game/VynSDK/Bridge.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${JNI_CLASSES_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -d ${JNI_CLASSES_DIR} ${JNI_JAVA_SOURCES}
    DEPENDS ${JNI_JAVA_SOURCES}
    COMMENT "Compiling the Java test host")
add_custom_target(clearway_jni_java DEPENDS ${JNI_CLASSES_DIR}/com/android/game/VynSDK/Bridge.class)

file(GLOB JNI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/jni/*.cpp)
add_executable(clearway_jni_tests ${JNI_TEST_SOURCES})
target_link_libraries(clearway_jni_tests PRIVATE platform_jni game engine JNI::JNI JNI::JVM GTest::gtest GTest::gtest_main clearway_warnings)
target_include_directories(clearway_jni_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(clearway_jni_tests PRIVATE CLEARWAY_JNI_CLASSES="${JNI_CLASSES_DIR}")
add_dependencies(clearway_jni_tests clearway_jni_java)
# The JVM handles its own SIGSEGV (null checks, safepoints): AddressSanitizer must let it,
# and the JVM's own allocations are not ours to report.
gtest_discover_tests(clearway_jni_tests
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1:detect_leaks=0"
    DISCOVERY_TIMEOUT 60)
