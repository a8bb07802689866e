# zelmir: the launcher (main menu) and `zelmir init DIR`.
add_library(zelmir_workspace STATIC ${CMAKE_CURRENT_LIST_DIR}/workspace.cc
  ${CMAKE_CURRENT_LIST_DIR}/request_lookup.cc)
target_include_directories(zelmir_workspace PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zelmir_workspace PUBLIC zelmir_console)
target_compile_definitions(zelmir_workspace PRIVATE
  ZELMIR_INSTALL_DIR="${PROJECT_SOURCE_DIR}/install"
  ZELMIR_BUILD_INSTALL_DIR="${PROJECT_BINARY_DIR}/install")

# `zelmir check`: every stored statement through the editor's check and the
# translator.
add_library(zelmir_check STATIC ${CMAKE_CURRENT_LIST_DIR}/system_check.cc)
target_include_directories(zelmir_check PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zelmir_check PUBLIC zelmir_zmdefs zelmir_stmted zelmir_translator zelmir_cforge)

add_executable(zelmir ${CMAKE_CURRENT_LIST_DIR}/zelmir_main.cc ${CMAKE_CURRENT_LIST_DIR}/generate.cc
  ${CMAKE_CURRENT_LIST_DIR}/mkdata.cc)
target_link_libraries(zelmir PRIVATE zelmir_workspace zelmir_console zelmir_cforge zelmir_check zelmir_builder)
# `zelmir init` copies the reserved-word file the build makes.
if(TARGET zelmir_reserved)
  add_dependencies(zelmir zelmir_reserved)
endif()

zelmir_test(system_check_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/system_check_test.cc LIBS zelmir_check)
target_compile_definitions(system_check_test PRIVATE
  ZELMIR_SAMPLE_FILE="${PROJECT_SOURCE_DIR}/sample/shop.json")
