# zmdefs: the definition writer. Its description reader and file writer are
# a library so that the tests (and the benchmark) can use them.
add_library(zelmir_zmdefs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_description.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_drawn_screen.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_existing_system.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_program.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_writer.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_export.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_export_program.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_export_screens.cc
  ${CMAKE_CURRENT_LIST_DIR}/zmdefs_export_system.cc
  ${CMAKE_CURRENT_LIST_DIR}/system_inventory.cc)
target_include_directories(zelmir_zmdefs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zelmir_zmdefs PUBLIC zelmir_cforge zelmir_dictionary zelmir_orla)

add_executable(zmdefs ${CMAKE_CURRENT_LIST_DIR}/zmdefs_main.cc)
target_link_libraries(zmdefs PRIVATE zelmir_zmdefs zelmir_workspace)

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/zmdefs_test.cc)
  zelmir_test(zmdefs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/zmdefs_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/zmdefs_program_test.cc ${CMAKE_CURRENT_LIST_DIR}/zmdefs_drawn_screen_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/zmdefs_beside_test.cc
    LIBS zelmir_zmdefs)
  add_dependencies(zmdefs_test zmdefs)
  target_compile_definitions(zmdefs_test PRIVATE ZMDEFS_PATH="$<TARGET_FILE:zmdefs>"
    ZELMIR_SAMPLE_FILE="${PROJECT_SOURCE_DIR}/sample/shop.json"
    ZELMIR_HAND_WRITTEN_REQUESTS="${CMAKE_CURRENT_LIST_DIR}/testdata/hand_written_requests.json")
endif()
zelmir_test(zmdefs_export_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/zmdefs_export_test.cc
  LIBS zelmir_zmdefs zelmir_orla_tool)
target_compile_definitions(zmdefs_export_test PRIVATE
  ZELMIR_SAMPLE_FILE="${PROJECT_SOURCE_DIR}/sample/shop.json")
