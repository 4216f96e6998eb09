# same_seed.cmake -- builds the kit and plays its small scenario with korvane-sim.
#   MODE twice (the default): one seed twice; both games must end in the same state hash.
#   MODE series: game 2 of a run of two (--games 2) must end as a fresh run of its seed
#   does, so nothing of one game carries into the next.
# Variables: MKDATA, SIM (executables), DATA (the kit's sources), WORK (a scratch folder),
# MODE.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${MKDATA}" "${DATA}" "${WORK}/kit" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkdata failed: ${rc}")
endif()

# The state hashes a run prints, one per game, in order.
function(sim_hashes out)
  execute_process(COMMAND "${SIM}" "${WORK}/kit" signal ${ARGN} --quiet
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "korvane-sim ${ARGN} failed (${rc}): ${text}")
  endif()
  string(REGEX MATCHALL "state hash [0-9a-f]+" hashes "${text}")
  if(NOT hashes)
    message(FATAL_ERROR "no state hash in: ${text}")
  endif()
  set(${out} "${hashes}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "series")
  sim_hashes(series --seed 5 --games 2)
  list(GET series 1 second)
  sim_hashes(fresh --seed 6)
  if(NOT second STREQUAL fresh)
    message(FATAL_ERROR "game 2 of a series and a fresh run of its seed differ: ${second} / ${fresh}")
  endif()
  message(STATUS "${fresh} in a series and fresh")
else()
  sim_hashes(hash1 --seed 3)
  sim_hashes(hash2 --seed 3)
  if(NOT hash1 STREQUAL hash2)
    message(FATAL_ERROR "one seed, two results: ${hash1} / ${hash2}")
  endif()
  message(STATUS "${hash1} both times")
endif()
file(REMOVE_RECURSE "${WORK}")
