# zelmir_test(NAME SOURCES a_test.cc ... LIBS lib ...)
# One GoogleTest executable; every test case becomes a CTest test.
function(zelmir_test name)
  cmake_parse_arguments(ZT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ZT_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZT_LIBS} GTest::gtest GTest::gtest_main)
  # Where the sources and the built programs are, for tests that need them.
  target_compile_definitions(${name} PRIVATE
    ZELMIR_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZELMIR_TEST_BIN_DIR="${PROJECT_BINARY_DIR}/bin")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "ZELMIR_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
