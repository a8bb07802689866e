# `zelmir build --compile` of the sample's master program, its wall time
# split into generation (the steps and CFORGE), sorting and compiling.
add_executable(build_bench ${CMAKE_CURRENT_LIST_DIR}/build_bench.cc)
target_link_libraries(build_bench PRIVATE zelmir_builder)
add_dependencies(build_bench zelmir zmdefs cforge linesort)
target_compile_definitions(build_bench PRIVATE
  ZELMIR_PATH="$<TARGET_FILE:zelmir>" ZMDEFS_PATH="$<TARGET_FILE:zmdefs>"
  CFORGE_PATH="$<TARGET_FILE:cforge>" LINESORT_PATH="$<TARGET_FILE:linesort>"
  SAMPLE_PATH="${PROJECT_SOURCE_DIR}/sample/shop.json")

# `zelmir build SYSTEM` of 10 files of 100 fields, 40 screens and 11
# programs: cold and unchanged, against the slowest program's compile.
add_executable(system_build_bench ${CMAKE_CURRENT_LIST_DIR}/system_build_bench.cc)
target_link_libraries(system_build_bench PRIVATE zelmir_builder)
add_dependencies(system_build_bench zelmir zmdefs cforge linesort)
target_compile_definitions(system_build_bench PRIVATE
  ZELMIR_PATH="$<TARGET_FILE:zelmir>" ZMDEFS_PATH="$<TARGET_FILE:zmdefs>"
  CFORGE_PATH="$<TARGET_FILE:cforge>" LINESORT_PATH="$<TARGET_FILE:linesort>")
