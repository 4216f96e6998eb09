# failed_start.cmake -- a start-up that fails is no success: korvane-sim on a folder without
# its archive, and on a kit without its equipment database, must exit with 1 and say why.
# Variables: MKDATA, SIM (executables), DATA (the kit's sources), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/empty")
execute_process(COMMAND "${MKDATA}" "${DATA}" "${WORK}/kit" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdata failed: ${rc}")
endif()
file(REMOVE "${WORK}/kit/ZRequip.eqp")
foreach(case "empty;opening the archive: [^\n]*ZRDAT.dat is missing"
             "kit;loading the equipment database: [^\n]*ZRequip.eqp is missing")
  list(GET case 0 folder)
  list(GET case 1 told)
  execute_process(COMMAND "${SIM}" "${WORK}/${folder}" signal --quiet
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "korvane-sim on ${folder} exited with ${rc}, not 1: ${err}")
  endif()
  if(NOT err MATCHES "Korvane could not start: ${told}")
    message(FATAL_ERROR "korvane-sim on ${folder} did not say why: ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
