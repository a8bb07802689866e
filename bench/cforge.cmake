# CFORGE as the build runs it, against `cat` writing the same bytes; and the
# line writer alone.
add_executable(cforge_bench ${CMAKE_CURRENT_LIST_DIR}/cforge_bench.cc)
target_link_libraries(cforge_bench PRIVATE zelmir_cforge)
add_dependencies(cforge_bench cforge)
target_compile_definitions(cforge_bench PRIVATE
  CFORGE_PATH="$<TARGET_FILE:cforge>"
  ZELMIR_INSTALL_DIR="${PROJECT_SOURCE_DIR}/install")
