# Runs a Qt test suite under the Windows build's emulator (Wine), where its report to a pipe
# arrives empty: the suite writes it to a file, shown here, and its status is the run's.
#   -DEMULATOR= -DSUITE= -DLOG= [-DARGUMENTS=a;b]
execute_process(COMMAND ${EMULATOR} ${SUITE} -o ${LOG},txt ${ARGUMENTS} RESULT_VARIABLE status)
if(EXISTS ${LOG})
    file(READ ${LOG} report)
    message("${report}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SUITE}: status ${status}")
endif()
