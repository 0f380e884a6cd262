# Runs one scenario script headless in a fresh data folder. A script's first lines may carry
# "#! flags: ..." with extra command-line flags (such as --level 3 or --scene GamePlay).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} flag_lines REGEX "^#! flags:")
set(extra)
foreach(line IN LISTS flag_lines)
  string(REGEX REPLACE "^#! flags:[ ]*" "" flags "${line}")
  separate_arguments(parts UNIX_COMMAND "${flags}")
  list(APPEND extra ${parts})
endforeach()
execute_process(
  COMMAND ${RIDDLEBOX} --headless --data-dir ${WORK}/data --seed 1
          --analytics-log ${WORK}/analytics.jsonl --script ${SCRIPT} ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scenario ${SCRIPT} exited with ${status}")
endif()
