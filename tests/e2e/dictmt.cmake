# Whole-program tests of DICTMT: systems, database files, fields, index keys
# and the pick lists, driven by key scripts, with the system files read back
# afterwards; and one run on a real terminal through tmux.
if(TARGET dictmt)
  zelmir_test(dictmt_e2e_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictmt_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_system_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_field_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_index_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_list_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_import_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/dictmt_print_test.cc
    LIBS zelmir_e2e zelmir_orla_tool zelmir_dictionary zelmir_zmdefs)
  target_compile_definitions(dictmt_e2e_test PRIVATE
    ZELMIR_RESERVED_FILE="${PROJECT_BINARY_DIR}/install/RESERVED")
  add_dependencies(dictmt_e2e_test dictmt zelmir zelmir_reserved)

  add_test(NAME dictmt_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/dictmt_tmux.sh $<TARGET_FILE:zelmir>
            $<TARGET_FILE:dictmt> ${PROJECT_BINARY_DIR}/install/RESERVED $<TARGET_FILE:orla>)
  # 77: tmux is not installed.
  set_tests_properties(dictmt_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# Two DICTMTs creating one system, each on a terminal of its own.
if(TARGET dictmt)
  add_test(NAME dictmt_creation_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/dictmt_creation_tmux.sh $<TARGET_FILE:zelmir>
            $<TARGET_FILE:dictmt> ${PROJECT_BINARY_DIR}/install/RESERVED $<TARGET_FILE:orla>)
  set_tests_properties(dictmt_creation_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
