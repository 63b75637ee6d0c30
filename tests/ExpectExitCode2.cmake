# Runs GAME with ARGS and passes only when it exits with 2 and prints its usage.
execute_process(COMMAND ${GAME} ${ARGS} RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 20)
if(NOT code STREQUAL "2")
  message(FATAL_ERROR "expected exit code 2 for '${ARGS}', got '${code}'\n${err}")
endif()
if(NOT err MATCHES "usage: game")
  message(FATAL_ERROR "no usage line for '${ARGS}':\n${err}")
endif()
