# The reserved-word file RESERVED: install/reserved.txt turned into an ORLA
# file (key length 10, "U") by the orla tool, in the build tree at
# <build>/install/RESERVED.
#
# The same file, run as a script (cmake -DINPUT=... -DDUMP=... -P), writes
# the orla dump of the word list: the header line, then each word in upper
# case, once, with record number 1.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS ${INPUT} lines)
  set(words "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" word)
    if(word STREQUAL "" OR word MATCHES "^#")
      continue()
    endif()
    string(TOUPPER "${word}" word)
    string(LENGTH "${word}" length)
    if(length GREATER 10 OR NOT word MATCHES "^[A-Z0-9_]+$")
      message(FATAL_ERROR "reserved.txt: \"${word}\" is not a word of at most 10 letters")
    endif()
    list(APPEND words ${word})
  endforeach()
  list(REMOVE_DUPLICATES words)
  list(SORT words)
  set(text "keylength=10 dup=U\n")
  foreach(word IN LISTS words)
    string(APPEND text "${word} 1\n")
  endforeach()
  file(WRITE ${DUMP} "${text}")
  return()
endif()

set(zelmir_reserved_file ${CMAKE_CURRENT_BINARY_DIR}/RESERVED)
set(zelmir_reserved_dump ${CMAKE_CURRENT_BINARY_DIR}/reserved.dump)
add_custom_command(
  OUTPUT ${zelmir_reserved_file}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_LIST_DIR}/reserved.txt
          -DDUMP=${zelmir_reserved_dump} -P ${CMAKE_CURRENT_LIST_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zelmir_reserved_file}
  COMMAND sh -c "\"$0\" load \"$1\" < \"$2\"" $<TARGET_FILE:orla> ${zelmir_reserved_file}
          ${zelmir_reserved_dump}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/reserved.txt ${CMAKE_CURRENT_LIST_FILE} orla
  COMMENT "Building the reserved-word file RESERVED"
  VERBATIM)
add_custom_target(zelmir_reserved ALL DEPENDS ${zelmir_reserved_file})
