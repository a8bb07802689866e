# orla: inspects ORLA files (dump), builds them (load) and runs requests
# through the service as a program would (run).
add_library(zelmir_orla_tool STATIC ${CMAKE_CURRENT_LIST_DIR}/orla_tool.cc)
target_link_libraries(zelmir_orla_tool PUBLIC zelmir_orla)

add_executable(orla ${CMAKE_CURRENT_LIST_DIR}/orla_main.cc)
target_link_libraries(orla PRIVATE zelmir_orla_tool zelmir_console)

zelmir_test(orla_tool_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/orla_tool_test.cc
            LIBS zelmir_orla_tool)
