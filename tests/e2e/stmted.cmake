# Whole-program tests of STMTED: screen selection, the field lists, the
# statement editor and its check, block files and the printout, driven by
# key scripts with the .VP files read back afterwards; and one run on a
# real terminal through tmux.
if(TARGET stmted)
  zelmir_test(stmted_e2e_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/stmted_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/stmted_selection_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/stmted_editor_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/stmted_print_test.cc
    LIBS zelmir_e2e zelmir_orla_tool zelmir_zmdefs zelmir_dictionary)
  target_compile_definitions(stmted_e2e_test PRIVATE
    ZELMIR_SAMPLE_FILE="${PROJECT_SOURCE_DIR}/sample/shop.json")
  add_dependencies(stmted_e2e_test stmted zelmir cforge)
endif()

if(TARGET stmted)
  add_test(NAME stmted_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/stmted_tmux.sh $<TARGET_FILE:zelmir>
            $<TARGET_FILE:stmted> $<TARGET_FILE:zmdefs> $<TARGET_FILE:orla>
            ${PROJECT_SOURCE_DIR}/sample/shop.json)
  # 77: tmux is not installed.
  set_tests_properties(stmted_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()

# Two STMTED sessions on one screen: one on a real terminal, one headless.
if(TARGET stmted)
  add_test(NAME stmted_sessions_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/stmted_sessions_tmux.sh $<TARGET_FILE:zelmir>
            $<TARGET_FILE:stmted> $<TARGET_FILE:zmdefs> $<TARGET_FILE:orla>
            ${PROJECT_SOURCE_DIR}/sample/shop.json)
  set_tests_properties(stmted_sessions_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
