# `zelmir generate`: the demo's request from description to program.
zelmir_test(generate_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/generate_test.cc LIBS zelmir_e2e zelmir_dictionary)
add_dependencies(generate_test zelmir zmdefs cforge linesort)
