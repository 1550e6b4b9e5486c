# The install tree and the Debian package, checked from the outside by a script (see its header).
add_test(NAME install.InstalledGameAndPackage
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/check_install.sh
                 ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND} ${CMAKE_CPACK_COMMAND})
set_tests_properties(install.InstalledGameAndPackage PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1" TIMEOUT 300)
