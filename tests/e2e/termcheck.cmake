# termcheck: the console platform layer on a real terminal (under tmux) and
# headless (key script, screen dump, hand-over to the next program).
add_executable(termcheck ${CMAKE_CURRENT_LIST_DIR}/termcheck.cc)
target_link_libraries(termcheck PRIVATE zelmir_console)

add_test(NAME termcheck_tmux
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/termcheck_tmux.sh $<TARGET_FILE:termcheck>)
# 77: tmux is not installed.
set_tests_properties(termcheck_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

add_test(NAME termcheck_headless
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/termcheck_headless.sh $<TARGET_FILE:termcheck>)
set_tests_properties(termcheck_headless PROPERTIES TIMEOUT 180)
