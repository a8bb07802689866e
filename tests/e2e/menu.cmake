# Whole-program tests of the main menu, the hand-over, the error screen and
# the key dialogs, run headless through key scripts.
add_library(zelmir_e2e STATIC ${CMAKE_CURRENT_LIST_DIR}/headless_run.cc)
target_include_directories(zelmir_e2e PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(zelmir_e2e PRIVATE ZELMIR_BIN_DIR="${PROJECT_BINARY_DIR}/bin")

add_executable(stub_program ${CMAKE_CURRENT_LIST_DIR}/stub_program.cc)
target_link_libraries(stub_program PRIVATE zelmir_console)

zelmir_test(menu_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_test.cc LIBS zelmir_e2e)
add_dependencies(menu_test zelmir stub_program)
if(TARGET dictmt)
  add_dependencies(menu_test dictmt)
endif()

add_test(NAME menu_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/menu_tmux.sh $<TARGET_FILE:zelmir>)
# 77: tmux is not installed.
set_tests_properties(menu_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

add_test(NAME terminal_type_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/terminal_type_tmux.sh $<TARGET_FILE:zelmir>)
set_tests_properties(terminal_type_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The menu's own programs: BUILDR (option H) and SETUPA (option A).
zelmir_test(menu_programs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_programs_test.cc LIBS zelmir_e2e zelmir_console)
add_dependencies(menu_programs_test zelmir zmdefs cforge linesort buildr setupa)

# Option H on a real terminal: the customer program built, compiled and run.
add_test(NAME buildr_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/buildr_tmux.sh ${PROJECT_BINARY_DIR}/bin
         ${PROJECT_SOURCE_DIR}/sample/shop.json)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(buildr_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Option A on a real terminal: the configuration changed and saved.
add_test(NAME setupa_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/setupa_tmux.sh ${PROJECT_BINARY_DIR}/bin)
# 77: tmux is missing.
set_tests_properties(setupa_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
