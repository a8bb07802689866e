# `zelmir mkdata`: database files of a system DICTMT defined, read back by
# DICTMT's import, and the command's refusals.
if(TARGET dictmt)
  zelmir_test(mkdata_e2e_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictmt_fixture.cc ${CMAKE_CURRENT_LIST_DIR}/mkdata_test.cc
    LIBS zelmir_e2e zelmir_orla_tool zelmir_dictionary zelmir_zmdefs)
  target_compile_definitions(mkdata_e2e_test PRIVATE
    ZELMIR_RESERVED_FILE="${PROJECT_BINARY_DIR}/install/RESERVED")
  add_dependencies(mkdata_e2e_test dictmt zelmir zelmir_reserved)
endif()
