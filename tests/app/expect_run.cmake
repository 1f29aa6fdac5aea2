# Runs the game headless on a script and checks its exit code and what it printed.
execute_process(COMMAND ${CMD} --headless --script ${SCRIPT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL WANT_CODE)
  message(FATAL_ERROR "exit code ${code}, wanted ${WANT_CODE}\n${out}${err}")
endif()
string(FIND "${out}" "${WANT_OUT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "output does not say '${WANT_OUT}':\n${out}")
endif()
