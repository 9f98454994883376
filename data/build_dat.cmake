# Packs brumo2.dat from the pictures, the font and the palette listed in objects.txt,
# in the order listed. Run with cmake -P and these variables:
#   DAT       the packer (Allegro's dat)
#   PASSWORD  the data file's password
#   MANIFEST  objects.txt
#   SOURCES   folder with the files the manifest names
#   OUTPUT    the data file to write
#
# The packer is called once for each run of objects of one kind. Every call repeats
# every flag: without -n0 a call sorts the file by name, without -c2 it writes it
# uncompressed, and -s1 leaves no record of either behind.
cmake_minimum_required(VERSION 3.16)

foreach(var DAT PASSWORD MANIFEST SOURCES OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_dat.cmake needs ${var}")
  endif()
endforeach()

set(tmp "${OUTPUT}.tmp")
file(REMOVE "${tmp}")
file(STRINGS "${MANIFEST}" lines REGEX "^[0-9]")

set(expected 0)
set(runKind "")
set(runFiles "")
set(seen "")

function(pack kind files)
  execute_process(
    COMMAND "${DAT}" "${tmp}" -007 "${PASSWORD}" -c2 -n0 -s1 -t ${kind} -a ${files}
    WORKING_DIRECTORY "${SOURCES}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dat failed on ${files}:\n${out}")
  endif()
endfunction()

foreach(line IN LISTS lines)
  string(REGEX MATCH "^([0-9]+)[ \t]+([A-Z]+)[ \t]+([^ \t]+)" m "${line}")
  if(NOT m)
    message(FATAL_ERROR "objects.txt: cannot read '${line}'")
  endif()
  set(pos ${CMAKE_MATCH_1})
  set(kind ${CMAKE_MATCH_2})
  set(src ${CMAKE_MATCH_3})
  if(NOT pos EQUAL expected)
    message(FATAL_ERROR "objects.txt: position ${pos} where ${expected} belongs")
  endif()
  if(NOT EXISTS "${SOURCES}/${src}")
    message(FATAL_ERROR "missing ${SOURCES}/${src}")
  endif()
  # The packer names an object after its file and replaces an object of the same name.
  if(src IN_LIST seen)
    message(FATAL_ERROR "objects.txt: ${src} listed twice")
  endif()
  list(APPEND seen ${src})
  math(EXPR expected "${expected} + 1")
  if(NOT kind STREQUAL runKind AND runFiles)
    pack(${runKind} "${runFiles}")
    set(runFiles "")
  endif()
  set(runKind ${kind})
  list(APPEND runFiles ${src})
endforeach()
if(runFiles)
  pack(${runKind} "${runFiles}")
endif()

file(RENAME "${tmp}" "${OUTPUT}")
