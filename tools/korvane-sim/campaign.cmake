# campaign.cmake -- builds the kit and plays its campaign three times from its first scenario
# to its end; fails unless every campaign ends, the victory path (block 1) and the defeat
# path (block 2) are both played, and a second run of the first seed ends in the same state.
# The seeds are chosen so that the computer takes both paths; a change of the computer's
# play may ask for others (korvane-sim --campaign with --games lists what each seed does).
# With MODE=resume it instead saves one campaign between its first and second scenario,
# plays on to the end, then loads the save and plays it to the end again: both ends must
# be the same.
# Variables: MKDATA, SIM (executables), DATA (the kit's sources), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${MKDATA}" "${DATA}" "${WORK}/kit" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdata failed: ${rc}")
endif()
if(MODE STREQUAL "resume")
  execute_process(COMMAND "${SIM}" "${WORK}/kit" --campaign valmarcamp.cam --seed 106 --games 1 --campaign-save 1
                          --quiet
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX MATCH "\ncampaign 1: [a-z]+ after [0-9]+ scenarios; state hash [0-9a-f]+" first "${out}")
  string(REGEX MATCH "resumed campaign 1: [a-z]+ after [0-9]+ scenarios; state hash [0-9a-f]+" second "${out}")
  string(REGEX MATCH "\\(resumed\\)" resumed "${out}")
  string(REPLACE "\nc" "c" first "${first}")
  string(REPLACE "resumed " "" second "${second}")
  if(NOT rc EQUAL 0 OR NOT first OR NOT resumed OR NOT first STREQUAL second)
    string(REGEX MATCH "korvane-sim: [^\n]*" why "${err}")
    message(FATAL_ERROR "korvane-sim (${rc}) ${why}: [${first}] [${second}]")
  endif()
  message(STATUS "${first}, and so after its save")
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()
execute_process(COMMAND "${SIM}" "${WORK}/kit" --campaign valmarcamp.cam --seed 105 --games 3 --quiet
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "korvane-sim failed (${rc}): ${out}")
endif()
string(REGEX MATCHALL "campaign [0-9]+: (won|lost) after [0-9]+ scenarios" ends "${out}")
list(LENGTH ends count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "${count} of 3 campaigns ended: ${out}")
endif()
foreach(block "block 1 " "block 2 ")
  string(FIND "${out}" "${block}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no campaign played ${block}: ${out}")
  endif()
endforeach()
string(REGEX MATCH "campaign 1: [a-z]+ after [0-9]+ scenarios; state hash [0-9a-f]+" last "${out}")
execute_process(COMMAND "${SIM}" "${WORK}/kit" --campaign valmarcamp.cam --seed 105 --games 1 --quiet
                RESULT_VARIABLE rc OUTPUT_VARIABLE fresh ERROR_QUIET)
string(REGEX MATCH "state hash [0-9a-f]+" freshHash "${fresh}")
string(REGEX MATCH "state hash [0-9a-f]+" lastHash "${last}")
if(NOT rc EQUAL 0 OR NOT lastHash OR NOT lastHash STREQUAL freshHash)
  message(FATAL_ERROR "seed 105: ${lastHash}, then ${freshHash}")
endif()
message(STATUS "${ends}")
file(REMOVE_RECURSE "${WORK}")
