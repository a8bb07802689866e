# The run-time library of generated programs (install/runtime.ltC,
# install/runtime.ltF): compiled and run with a Harbour toolchain when one
# is found (skipped, 77, when none is) and driven in tmux. The FoxBASE
# text's blocks are checked with the build's block checker (builder_test).
set(ZELMIR_RUNTIME_DIR ${CMAKE_CURRENT_LIST_DIR}/runtime)

add_test(NAME runtime_harbour
         COMMAND sh ${ZELMIR_RUNTIME_DIR}/runtime_harbour.sh ${PROJECT_SOURCE_DIR}/install/runtime.ltC
                 $<TARGET_FILE:zelmir> $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json
                 ${PROJECT_SOURCE_DIR}/install)
set_tests_properties(runtime_harbour PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

add_test(NAME runtime_tmux
         COMMAND sh ${ZELMIR_RUNTIME_DIR}/runtime_tmux.sh ${PROJECT_SOURCE_DIR}/install/runtime.ltC)
set_tests_properties(runtime_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
