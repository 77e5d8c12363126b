# Runs COMMAND (a list) and checks its exit code (EXIT) and that its output matches MATCH:
#   cmake -DCOMMAND=prog;arg -DEXIT=2 -DMATCH=regex [-DONCE=1] [-DWORK=folder] -P ExpectExit.cmake
# With ONCE, MATCH must match exactly once.
if(WORK)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
endif()
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                INPUT_FILE /dev/null TIMEOUT 120)
if(NOT "${code}" STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit ${code}, expected ${EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "output does not match '${MATCH}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(ONCE)
  string(REGEX MATCHALL "${MATCH}" found "${out}${err}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "'${MATCH}' appears ${count} times, expected once\nstderr:\n${err}")
  endif()
endif()
