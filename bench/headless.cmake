# Headless runs as whole commands: long waits and chains of hand-overs.
add_executable(headless_bench ${CMAKE_CURRENT_LIST_DIR}/headless_bench.cc)
add_dependencies(headless_bench termcheck)
target_compile_definitions(headless_bench PRIVATE TERMCHECK_PATH="$<TARGET_FILE:termcheck>")
