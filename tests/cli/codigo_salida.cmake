# Runs a command and checks its exit code and, optionally, that its standard
# error holds a text.
#   cmake -DORDEN="prog;arg1;arg2" -DESPERADO=2 [-DERRORES=texto] -P codigo_salida.cmake
execute_process(COMMAND ${ORDEN} RESULT_VARIABLE codigo OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(NOT codigo STREQUAL "${ESPERADO}")
  message(FATAL_ERROR "código de salida ${codigo}, se esperaba ${ESPERADO}\nsalida: ${salida}\nerrores: ${errores}")
endif()
if(DEFINED ERRORES)
  string(FIND "${errores}" "${ERRORES}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "los errores no dicen «${ERRORES}»:\n${errores}")
  endif()
endif()
