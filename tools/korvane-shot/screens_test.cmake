# screens_test.cmake -- scripts/screens makes a few of its pictures with the tools of this
# build: each must be an 800 x 600 RGB PNG file, whole, and no two alike.
# Variables: SOURCE (the source tree), BUILD (the build folder), WORK (a scratch folder).
cmake_minimum_required(VERSION 3.25)
set(SCREENS start_menu main_map editor_hex_data_dialog)
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND bash "${SOURCE}/scripts/screens" --build "${BUILD}" --out "${WORK}" ${SCREENS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripts/screens failed (${rc}):\n${out}${err}")
endif()

set(seen "")
foreach(name ${SCREENS})
  set(file "${WORK}/${name}.png")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${name}.png was not written")
  endif()
  file(SIZE "${file}" size)
  # Signature, then the IHDR chunk: 800 x 600, 8 bits, colour type 2, no interlace.
  file(READ "${file}" head LIMIT 29 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a0000000d4948445200000320000002580802000000")
    message(FATAL_ERROR "${name}.png does not begin as an 800 x 600 RGB PNG: ${head}")
  endif()
  # The file ends on the IEND chunk, so nothing was cut off.
  math(EXPR tail "${size} - 12")
  file(READ "${file}" last OFFSET ${tail} HEX)
  if(NOT last STREQUAL "0000000049454e44ae426082")
    message(FATAL_ERROR "${name}.png does not end on IEND: ${last}")
  endif()
  file(MD5 "${file}" hash)
  if(hash IN_LIST seen)
    message(FATAL_ERROR "${name}.png is the same picture as another screen's")
  endif()
  list(APPEND seen ${hash})
endforeach()
