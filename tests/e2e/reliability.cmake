# Kill tests and sessions side by side: STMTED's saves and DICTMT's imports
# and amends killed at random moments, a generation while fields are saved,
# two sessions on one screen. `make soak` runs the long versions.
if(TARGET stmted AND TARGET dictmt)
  zelmir_test(reliability_e2e_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/stmted_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/stmted_reliability_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_reliability_test.cc
    LIBS zelmir_e2e zelmir_orla_tool zelmir_zmdefs zelmir_dictionary)
  target_compile_definitions(reliability_e2e_test PRIVATE
    ZELMIR_SAMPLE_FILE="${PROJECT_SOURCE_DIR}/sample/shop.json"
    ZELMIR_RESERVED_FILE="${PROJECT_BINARY_DIR}/install/RESERVED")
  add_dependencies(reliability_e2e_test stmted dictmt zelmir cforge zelmir_reserved)
endif()
