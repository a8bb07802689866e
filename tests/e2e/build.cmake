# `zelmir build`: whole programs from the sample's requests, for every
# program type, checked by the compiler when a toolchain is found.
zelmir_test(build_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/build_test.cc LIBS zelmir_e2e zelmir_builder)
add_dependencies(build_test zelmir zmdefs cforge linesort)
