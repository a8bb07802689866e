# Built programs and their files: bytes the user did not change, damaged
# and foreign files, kills during an index build, a save on a full disk.
foreach(t bytes_tmux damaged_tmux index_kill_tmux full_disk_tmux)
  add_test(NAME ${t} COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/${t}.sh $<TARGET_FILE:zelmir>
           $<TARGET_FILE:zmdefs> ${PROJECT_SOURCE_DIR}/sample/shop.json)
  # 77: tmux, a Harbour toolchain or python3-dbf is missing.
  set_tests_properties(${t} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
