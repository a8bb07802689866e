# The keyed index service against direct SQLite and an in-memory map.
find_package(benchmark REQUIRED)
find_package(SQLite3 REQUIRED)
add_executable(orla_bench ${CMAKE_CURRENT_LIST_DIR}/orla_bench.cc)
target_link_libraries(orla_bench PRIVATE zelmir_orla SQLite::SQLite3 benchmark::benchmark)
