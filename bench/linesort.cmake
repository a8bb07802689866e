# LINESORT against the pipeline a user would otherwise run, as whole commands.
add_executable(linesort_bench ${CMAKE_CURRENT_LIST_DIR}/linesort_bench.cc)
add_dependencies(linesort_bench linesort)
target_compile_definitions(linesort_bench PRIVATE LINESORT_PATH="$<TARGET_FILE:linesort>")
