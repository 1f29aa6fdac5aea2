# Runs the canary with one fault and expects it to fail with the sanitizer's report.
execute_process(COMMAND ${CANARY} ${FAULT} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "'${FAULT}' went unreported and the run passed:\n${out}${err}")
endif()
string(REGEX MATCH "${WANT}" found "${err}")
if(NOT found)
  message(FATAL_ERROR "'${FAULT}' exit code ${code}, but no report matching '${WANT}':\n${out}${err}")
endif()
