# The command line of every program: the usage on request, unknown commands
# named with the nearest one.
zelmir_test(command_line_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cc LIBS zelmir_e2e)
add_dependencies(command_line_test zelmir dictmt stmted laydes moddes setupa buildr mkdata cforge linesort zmdefs orla)
