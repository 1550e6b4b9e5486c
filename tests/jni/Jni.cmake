# The JNI bridge against a real JVM: Java stand-ins for the app's classes, compiled with javac,
# and a test program that starts a VM on them.
set(MV_JNI_CLASS_DIR ${CMAKE_CURRENT_BINARY_DIR}/jni-classes)
file(GLOB_RECURSE jni_java_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/*.java)
add_custom_command(
  OUTPUT ${MV_JNI_CLASS_DIR}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MV_JNI_CLASS_DIR}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${MV_JNI_CLASS_DIR} ${jni_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${MV_JNI_CLASS_DIR}/.stamp
  DEPENDS ${jni_java_sources}
  COMMENT "Compiling the Java classes of the JNI tests"
  VERBATIM)
add_custom_target(jni_test_classes DEPENDS ${MV_JNI_CLASS_DIR}/.stamp)

file(GLOB_RECURSE jni_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(jni_tests ${jni_test_sources})
add_dependencies(jni_tests jni_test_classes)
target_link_libraries(jni_tests PRIVATE mv_jni ${JNI_LIBRARIES} GTest::gtest GTest::gtest_main)
target_include_directories(jni_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(jni_tests PRIVATE MV_JNI_CLASS_DIR="${MV_JNI_CLASS_DIR}")
# The device's app brings its own VM; the test program finds the JDK's libjvm where it lies.
get_filename_component(jni_jvm_dir ${JAVA_JVM_LIBRARY} DIRECTORY)
set_target_properties(jni_tests PROPERTIES BUILD_RPATH ${jni_jvm_dir})
# The JVM uses SIGSEGV itself (null checks, safepoints): AddressSanitizer must leave it the signal.
gtest_discover_tests(jni_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT
  "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
