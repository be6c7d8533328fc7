# The game binary as a user runs it: from the build tree (twice, giving the same dump), and installed with
# `cmake --install` into a fresh prefix, where it must find its assets on its own.
# Called by CTest with -DBUILD_DIR=<build tree> -DBINARY=<the built shadowroll> -DWORK=<scratch folder>.
cmake_minimum_required(VERSION 3.25)

function(run_game what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(script ${WORK}/tap.txt)
file(WRITE ${script} "2 down 346 1200\n3 up\n200 down 118 664\n204 move 346 1081\n208 up\n")
set(args --headless --seed 4 --clock 2026-12-23T10:00:00 --frames 400 --input ${script})

run_game("build-tree run 1" ${BINARY} ${args} --dump-state ${WORK}/a.json --screenshot 300:${WORK}/a.png)
run_game("build-tree run 2" ${BINARY} ${args} --dump-state ${WORK}/b.json)
file(READ ${WORK}/a.json a)
file(READ ${WORK}/b.json b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "two runs with the same seed, clock and input gave different dumps")
endif()
if(NOT a MATCHES "\"room\": \"play\"")
  message(FATAL_ERROR "the scripted tap did not reach the play room")
endif()
if(NOT EXISTS ${WORK}/a.png)
  message(FATAL_ERROR "no screenshot was written")
endif()

run_game("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
run_game("installed run" ${WORK}/prefix/bin/shadowroll --headless --frames 5 --dump-state ${WORK}/c.json
         --screenshot 5:${WORK}/c.png)
file(READ ${WORK}/c.json c)
if(NOT c MATCHES "\"frame\": 5")
  message(FATAL_ERROR "the installed game did not run its frames:\n${c}")
endif()
file(SIZE ${WORK}/c.png png_size)
if(png_size LESS 10000)
  message(FATAL_ERROR "the installed game's screenshot is nearly empty (${png_size} bytes): no art found?")
endif()
file(REMOVE_RECURSE ${WORK})
