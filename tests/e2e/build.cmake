# `zelmir build`: whole programs from the sample's requests, for every
# program type, checked by the compiler when a toolchain is found.
zelmir_test(build_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/build_test.cc LIBS zelmir_e2e zelmir_builder)
add_dependencies(build_test zelmir zmdefs cforge linesort)

add_test(NAME build_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/build_tmux.sh $<TARGET_FILE:zelmir>
         $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(build_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The README's walk-through, command by command.
add_test(NAME walkthrough_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/walkthrough_tmux.sh
         ${PROJECT_BINARY_DIR}/bin ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/walkthrough)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(walkthrough_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The key searches of built programs: empty keys, empty references, a
# display whose key cannot be typed.
add_test(NAME build_keys_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/build_keys_tmux.sh $<TARGET_FILE:zelmir>
         $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(build_keys_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# Two users of built programs at once: records held, unique keys, deleted
# records, the file words.
add_test(NAME records_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/records_tmux.sh $<TARGET_FILE:zelmir>
         $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(records_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)

# Two users amending and appending the same records, a few rounds (`make
# soak` runs 100).
add_test(NAME two_users_soak COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/two_users_soak.sh $<TARGET_FILE:zelmir>
         $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(two_users_soak PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)

# A maintenance program over a file split on four screens: every screen
# reached, the last field of the last one stored.
add_test(NAME four_screens_tmux COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/four_screens_tmux.sh $<TARGET_FILE:zelmir>
         $<TARGET_FILE:zmdefs>)
# 77: tmux, a Harbour toolchain or python3-dbf is missing.
set_tests_properties(four_screens_tmux PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# `zelmir build SYSTEM`: every program of a system, only what changed.
zelmir_test(system_build_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/system_build_test.cc LIBS zelmir_e2e zelmir_builder)
add_dependencies(system_build_test zelmir zmdefs cforge linesort)
