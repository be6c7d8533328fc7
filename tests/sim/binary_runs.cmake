# shadowroll-sim as a user runs it: a few simulated minutes into a save folder and a CSV file, the progress on
# standard error, and a command line it cannot use turned away with the usage.
# Called by CTest with -DBINARY=<the built shadowroll-sim> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BINARY} --strategy greedy --hours 0.05 --seed 3 --save-dir ${WORK}/save --csv ${WORK}/run.csv
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the simulator failed (${rc}):\n${out}\n${err}")
endif()
file(STRINGS ${WORK}/run.csv rows)
list(LENGTH rows count)
if(NOT count EQUAL 5)  # the header and minutes 0 to 3
  message(FATAL_ERROR "expected a header and 4 rows, got ${count} lines:\n${rows}")
endif()
list(GET rows 0 header)
if(NOT header MATCHES "^minute,online,played_minutes,world,stage,floor,")
  message(FATAL_ERROR "the CSV does not start with its header: ${header}")
endif()
if(NOT err MATCHES "100%" OR NOT err MATCHES "frames/s")
  message(FATAL_ERROR "no progress on standard error:\n${err}")
endif()
if(NOT EXISTS ${WORK}/save/usersavesave.vault)
  message(FATAL_ERROR "the run left no save in its folder")
endif()

execute_process(COMMAND ${BINARY} --strategy lazy --hours 1 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: shadowroll-sim")
  message(FATAL_ERROR "an unknown strategy gave ${rc}:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
