# Packs brumo2.dat twice more from the artwork that the build drew and checks that
# both copies are the built file byte for byte. Run with cmake -P and these variables:
#   DAT, PASSWORD, MANIFEST, SOURCES  as for data/build_dat.cmake
#   BUILD_DAT   data/build_dat.cmake
#   REFERENCE   the built brumo2.dat
#   WORK        a folder for the copies
cmake_minimum_required(VERSION 3.16)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(n 1 2)
  set(copy "${WORK}/brumo2_${n}.dat")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DDAT=${DAT} -DPASSWORD=${PASSWORD} -DMANIFEST=${MANIFEST}
            -DSOURCES=${SOURCES} -DOUTPUT=${copy} -P "${BUILD_DAT}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packing ${copy} failed")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${copy}" "${REFERENCE}" RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${copy} differs from ${REFERENCE}: the data file does not come out the same "
                        "from the same artwork")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "two more packings of the data file are the built file byte for byte")
