cmake_minimum_required(VERSION 3.25)
# Runs the game once outside the scenario harness (no --data-dir, no --headless unless ARGS say
# so) and checks how it ends. Variables:
#   RIDDLEBOX   the game           ARGS     its arguments (";"-separated)
#   UNSET       environment variables to clear first (";"-separated)
#   EXIT        the exit status it must end with
#   STDERR      a regular expression its stderr must match
#   GONE_AFTER  a regular expression with one group: the folder it names in stderr must be gone
set(args ${ARGS})
set(unset ${UNSET})
set(command ${CMAKE_COMMAND} -E env)
foreach(variable IN LISTS unset)
  list(APPEND command --unset=${variable})
endforeach()
execute_process(COMMAND ${command} ${RIDDLEBOX} ${args}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXIT)
  message(FATAL_ERROR "exited with ${status}, expected ${EXIT}\n--- stderr\n${err}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr lacks '${STDERR}'\n--- stderr\n${err}")
endif()
if(GONE_AFTER)
  if(NOT err MATCHES "${GONE_AFTER}")
    message(FATAL_ERROR "stderr names no folder ('${GONE_AFTER}')\n--- stderr\n${err}")
  endif()
  if(EXISTS "${CMAKE_MATCH_1}")
    message(FATAL_ERROR "the folder ${CMAKE_MATCH_1} is still there after the run")
  endif()
endif()
