# Registers each case of window_tests as a test of its own, window.SUBJECT.CASE, when ctest
# starts: the program lists them (--cases), so a case added is a test without configuring again.
#   program: window_tests; environment: the tests' environment, a list
if(NOT EXISTS "${program}")
    add_test(window_tests_NOT_BUILT window_tests_NOT_BUILT)
    return()
endif()
execute_process(COMMAND "${program}" --cases OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --cases: status ${status}")
endif()
string(REPLACE "\n" ";" cases "${listed}")
foreach(case IN LISTS cases)
    if(case STREQUAL "")
        continue()
    endif()
    string(REPLACE "." ";" parts "${case}")
    list(GET parts 0 subject)
    list(GET parts 1 function)
    add_test("window.${case}" "${program}" "${subject}" "${function}")
    # One case at a time: the cases share the settings of Qt's test mode (~/.qttest).
    set_tests_properties("window.${case}" PROPERTIES ENVIRONMENT "${environment}"
                         RESOURCE_LOCK user_settings)
endforeach()
