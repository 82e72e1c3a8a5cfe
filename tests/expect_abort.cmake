# Runs a program that must stop itself, and passes when it does: an unsuccessful exit (an abort)
# whose error output holds EXPECT. CTest counts an abort as a failure whatever the test says it
# expects, so the program runs under this script.
#   cmake -DPROGRAM=FILE "-DARGS=A;B" -DEXPECT=TEXT [-DEMULATOR=RUNNER] -P expect_abort.cmake
# wine fails a start now and then on a loaded machine, before the program runs at all: a run that
# neither ends well nor says EXPECT is tried again, three times in all. A run to the end fails at
# once.
foreach(attempt RANGE 1 3)
    execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(result STREQUAL "0")
        message(FATAL_ERROR "${PROGRAM} ${ARGS} ran to its end:\n${out}${err}")
    endif()
    string(FIND "${err}" "${EXPECT}" at)
    if(NOT at EQUAL -1)
        message(STATUS "stopped as expected (${result}): ${err}")
        return()
    endif()
    message(STATUS "attempt ${attempt}: stopped (${result}) without saying \"${EXPECT}\"")
endforeach()
message(FATAL_ERROR
    "${PROGRAM} ${ARGS} stopped (${result}) without saying \"${EXPECT}\":\n${out}${err}")
