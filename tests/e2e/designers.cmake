# Whole-program tests of the screen designer (LAYDES) and the program
# definition (MODDES), driven by key scripts, with what they write compared
# with what zmdefs writes from the same description; and the walk-through
# done in the suite itself on a real terminal through tmux.
if(TARGET laydes AND TARGET moddes)
  zelmir_test(designers_e2e_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/designers_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/laydes_e2e_test.cc
            ${CMAKE_CURRENT_LIST_DIR}/moddes_e2e_test.cc
    LIBS zelmir_e2e zelmir_zmdefs zelmir_builder zelmir_dictionary)
  add_dependencies(designers_e2e_test laydes moddes stmted zelmir zmdefs cforge linesort)

  add_test(NAME designers_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/designers_tmux.sh ${PROJECT_BINARY_DIR}/bin
            ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/walkthrough)
  # 77: tmux is not installed.
  set_tests_properties(designers_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# The designers' saves killed at random moments: all old files or all new.
if(TARGET laydes AND TARGET moddes)
  zelmir_test(designers_reliability_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/designers_fixture.cc
            ${CMAKE_CURRENT_LIST_DIR}/designers_reliability_test.cc
    LIBS zelmir_e2e zelmir_zmdefs zelmir_dictionary)
  add_dependencies(designers_reliability_test laydes moddes zelmir)
endif()
