cmake_minimum_required(VERSION 3.25)
# Runs one scenario script headless in a fresh data folder. Header lines of the script:
#   #! flags: ...        extra command-line flags (such as --level 3 or --scene Sandbox);
#                        @FIXTURES@ stands for tests/fixtures
#   #! exit: N           the exit status the run must end with (default 0)
#   #! stderr: REGEX     text the run's stderr must contain
#   #! stdout: REGEX     text the run's stdout must contain
#   #! then: FILE        after this run, run FILE (relative to this script) in the same data
#                        folder, as a restart of the game; FILE has a header of its own
# EXTRA may carry flags from the caller (";"-separated), e.g. a level number. QUIET=ON fails a
# run whose stderr has a warning or an error line: a level proof must run clean, not only win.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(run_script ${SCRIPT})
set(run_index 0)
while(run_script)
file(STRINGS ${run_script} header REGEX "^#! ")
set(extra ${EXTRA})
set(next_script)
set(want_exit 0)
set(want_stderr)
set(want_stdout)
foreach(line IN LISTS header)
  if(line MATCHES "^#! flags:[ ]*(.*)$")
    string(REPLACE "@FIXTURES@" "${FIXTURES}" flags "${CMAKE_MATCH_1}")
    separate_arguments(parts UNIX_COMMAND "${flags}")
    list(APPEND extra ${parts})
  elseif(line MATCHES "^#! exit:[ ]*([0-9]+)")
    set(want_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^#! stderr:[ ]*(.*)$")
    list(APPEND want_stderr "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! stdout:[ ]*(.*)$")
    list(APPEND want_stdout "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! then:[ ]*(.*)$")
    get_filename_component(dir ${run_script} DIRECTORY)
    set(next_script ${dir}/${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(
  COMMAND ${RIDDLEBOX} --headless --data-dir ${WORK}/data --seed 1
          --analytics-log ${WORK}/analytics.jsonl --script ${run_script} ${extra}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
file(WRITE ${WORK}/stdout${run_index}.txt "${out}")
file(WRITE ${WORK}/stderr${run_index}.txt "${err}")
if(NOT status EQUAL want_exit)
  message(FATAL_ERROR "scenario ${run_script} exited with ${status}, expected ${want_exit}\n--- stdout\n${out}\n--- stderr\n${err}")
endif()
if(QUIET AND err MATCHES "riddlebox (warning|error): [^\n]*")
  message(FATAL_ERROR "${run_script} ran with a diagnostic: ${CMAKE_MATCH_0}\n--- stderr\n${err}")
endif()
foreach(pattern IN LISTS want_stderr)
  if(NOT err MATCHES "${pattern}")
    message(FATAL_ERROR "stderr of ${run_script} lacks '${pattern}'\n--- stderr\n${err}")
  endif()
endforeach()
foreach(pattern IN LISTS want_stdout)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "stdout of ${run_script} lacks '${pattern}'\n--- stdout\n${out}")
  endif()
endforeach()
set(run_script ${next_script})
math(EXPR run_index "${run_index} + 1")
endwhile()
