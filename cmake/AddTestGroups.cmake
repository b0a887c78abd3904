# Run after a GoogleTest program links (ostrand_test in cmake/Ostrand.cmake): lists its cases through
# the test launchers and writes the CTest file that runs them. Each CTest test runs a run of
# consecutive cases of one test suite in one start of the program, at most OSTRAND_CASES_PER_TEST of
# them: a sanitized program's start and end (the loader's relocations of the sanitizers' data, the
# leak checker's scan at exit) cost more than most cases, and cases of one suite share their fixture
# and set-up anyway. Every case still runs, and a failure names its case in the output.
#
# Input variables:
#   TEST_TARGET      the program's target, the prefix of every test name
#   TEST_EXECUTABLE  the program
#   TEST_LAUNCHERS   the commands put before it, separated by "|"
#   TEST_LOCK        the resource lock its tests take, or empty
#   TEST_MEMORY      the "memory" slots each of its tests takes (cmake/Ostrand.cmake), or empty
#   CTEST_FILE       the file written
cmake_minimum_required(VERSION 3.25)

set(OSTRAND_CASES_PER_TEST 16)

string(REPLACE "|" ";" launchers "${TEST_LAUNCHERS}")
execute_process(COMMAND ${launchers} "${TEST_EXECUTABLE}" --gtest_list_tests
    TIMEOUT 60
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE "${CTEST_FILE}")
    message(FATAL_ERROR "Listing the cases of ${TEST_EXECUTABLE} failed (${result}):\n${output}\n${errors}")
endif()

# A line of the listing is a suite ("Suite." maybe followed by "  # TypeParam = ...") or, indented,
# one of its cases (maybe followed by "  # GetParam() = ..."); the comments may hold anything.
string(REPLACE ";" "\\;" output "${output}")
string(REPLACE "\n" ";" lines "${output}")

set(content "")
set(suite "")
set(cases "")

# Appends one test for the cases collected so far of the current suite.
macro(_ostrand_flush_group)
    list(LENGTH cases count)
    if(count GREATER 0)
        math(EXPR part "${part} + 1")
        if(part EQUAL 1 AND NOT more)
            set(name "${TEST_TARGET}.${suite}")
            set(filter "${suite}.*")
        else()
            set(name "${TEST_TARGET}.${suite}.part${part}")
            list(TRANSFORM cases PREPEND "${suite}.")
            list(JOIN cases ":" filter)
        endif()
        set(command "")
        foreach(word IN LISTS launchers ITEMS "${TEST_EXECUTABLE}" "--gtest_filter=${filter}")
            string(APPEND command " [==[${word}]==]")
        endforeach()
        # Each case keeps the whole bound a case of its own had, a run of them a minute more for each.
        math(EXPR bound "600 + 60 * (${count} - 1)")
        string(APPEND content "add_test([==[${name}]==]${command})\n")
        string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen"
            " COST ${count} TIMEOUT ${bound}")
        if(TEST_LOCK)
            string(APPEND content " RESOURCE_LOCK [==[${TEST_LOCK}]==]")
        endif()
        if(TEST_MEMORY)
            string(APPEND content " RESOURCE_GROUPS memory:${TEST_MEMORY}")
        endif()
        string(APPEND content ")\n")
        set(cases "")
    endif()
endmacro()

# The cases of every suite, in the program's order, the disabled ones left out as GoogleTest does.
set(suites "")
foreach(line IN LISTS lines)
    if(line MATCHES "^  ([^ #]+)")
        if(suite STREQUAL "")
            continue()
        endif()
        set(case "${CMAKE_MATCH_1}")
        if(NOT case MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
            list(APPEND "cases_${suite}" "${case}")
        endif()
    elseif(line MATCHES "^([^ #]+)\\.")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
    endif()
endforeach()
list(REMOVE_DUPLICATES suites)

foreach(suite IN LISTS suites)
    set(all ${cases_${suite}})
    list(LENGTH all total)
    set(part 0)
    set(more FALSE)
    if(total GREATER OSTRAND_CASES_PER_TEST)
        set(more TRUE)
    endif()
    set(cases "")
    foreach(case IN LISTS all)
        list(APPEND cases "${case}")
        list(LENGTH cases count)
        if(count EQUAL OSTRAND_CASES_PER_TEST)
            _ostrand_flush_group()
        endif()
    endforeach()
    _ostrand_flush_group()
endforeach()

if(content STREQUAL "")
    string(APPEND content "add_test([==[${TEST_TARGET}_NO_CASES]==] [==[${TEST_TARGET}_NO_CASES]==])\n")
endif()
file(WRITE "${CTEST_FILE}.tmp" "${content}")
file(RENAME "${CTEST_FILE}.tmp" "${CTEST_FILE}")
