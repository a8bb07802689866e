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

# The sample application built, its database files made and the master
# program run on a real terminal. 77: tmux, a Harbour toolchain or
# python3-dbf is not there.
if(TARGET zmdefs)
  add_test(NAME demo_app_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/demo_app_tmux.sh $<TARGET_FILE:zelmir> $<TARGET_FILE:zmdefs>
            ${PROJECT_SOURCE_DIR})
  set_tests_properties(demo_app_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# `zelmir mkdata --migrate` killed at random moments: the old file or the
# new one, never a mixture.
zelmir_test(mkdata_kill_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/reliability_fixture.cc ${CMAKE_CURRENT_LIST_DIR}/mkdata_kill_test.cc
  LIBS zelmir_e2e zelmir_dictionary)
add_dependencies(mkdata_kill_test zelmir)

# A field added to the sample's CUST with records on file: migrated, and
# the rebuilt customer program run on a real terminal. 77: tmux, a Harbour
# toolchain or python3-dbf is not there.
if(TARGET zmdefs)
  add_test(NAME migrate_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/migrate_tmux.sh $<TARGET_FILE:zelmir> $<TARGET_FILE:zmdefs>
            ${PROJECT_SOURCE_DIR})
  set_tests_properties(migrate_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# MKDATA, the menu's option I, through key scripts.
if(TARGET mkdata AND TARGET zmdefs)
  zelmir_test(mkdata_program_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mkdata_program_test.cc
    LIBS zelmir_e2e zelmir_console)
  target_compile_definitions(mkdata_program_test PRIVATE
    ZELMIR_SAMPLE_FILE="${PROJECT_SOURCE_DIR}/sample/shop.json")
  add_dependencies(mkdata_program_test mkdata zmdefs zelmir)
endif()

# MKDATA from the menu on a real terminal, a second session told. 77: tmux
# is not installed.
if(TARGET mkdata AND TARGET zmdefs)
  add_test(NAME mkdata_tmux
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/mkdata_tmux.sh $<TARGET_FILE:zelmir> $<TARGET_FILE:mkdata>
            $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json)
  set_tests_properties(mkdata_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
