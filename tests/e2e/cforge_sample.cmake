# The sample application generated whole: zmdefs writes its definitions,
# cforge generates both of its programs in both dialects, linesort orders
# the lines, and the programs are checked as a compiler would see them; so
# is a program whose screen outgrows its get procedure's numbers
# (six_reference_fields.json), by a Harbour toolchain too when one is found.
zelmir_test(cforge_sample_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cforge_sample_test.cc LIBS zelmir_e2e zelmir_builder)
add_dependencies(cforge_sample_test zelmir zmdefs cforge linesort)
target_compile_definitions(cforge_sample_test PRIVATE ZELMIR_SAMPLE="${PROJECT_SOURCE_DIR}/sample/shop.json")
