# Runs the EQ graph's response dump and checks it with scipy: cmake -DDUMP=<dump program>
# -DPYTHON=<python3 with scipy> -DCHECK=<peq_responses.py> -DOUT=<file> -P PEQResponseCheck.cmake
execute_process(COMMAND "${DUMP}" "${OUT}" RESULT_VARIABLE dumped)
if(NOT dumped EQUAL 0)
    message(FATAL_ERROR "the response dump failed: ${dumped}")
endif()
execute_process(COMMAND "${PYTHON}" "${CHECK}" "${OUT}" RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
    message(FATAL_ERROR "the responses differ from scipy's")
endif()
