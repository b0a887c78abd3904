# Project-wide compile settings and helpers.

# Trace lines name source files relative to the tree ("JVNet/Core/Message.cpp").
# ccache hands the compiler paths relative to the build folder (see the launcher
# in the top CMakeLists.txt), so that prefix is mapped as well as the absolute one.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
file(RELATIVE_PATH OSTRAND_SOURCE_FROM_BUILD "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}")
string(REGEX REPLACE "/$" "" OSTRAND_SOURCE_FROM_BUILD "${OSTRAND_SOURCE_FROM_BUILD}")
if(OSTRAND_SOURCE_FROM_BUILD)
    add_compile_options(-fmacro-prefix-map=${OSTRAND_SOURCE_FROM_BUILD}/=)
endif()
add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(OSTRAND_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Line tables are all a sanitizer report needs; full debug information made the two
    # checking builds outgrow the disk of a small machine. A Debug build keeps it all.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options($<$<CONFIG:RelWithDebInfo>:-gline-tables-only>)
    else()
        add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
    endif()
endif()

# In a fuzz build every library carries libFuzzer's coverage, so that a target is guided through
# all the code it reaches and not only the sources compiled into it.
if(OSTRAND_FUZZ AND OSTRAND_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# ostrand_library(<target> SOURCES ... LINKS ...)
function(ostrand_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# ostrand_test(<target> SOURCES ... LINKS ... [RESOURCE_LOCK name] [NO_GTEST_MAIN]): one GoogleTest
# binary, its cases registered with CTest. Cases that bind the system's fixed ports take a
# RESOURCE_LOCK so that parallel runs never race for them. NO_GTEST_MAIN leaves main() to the test
# sources, for binaries that must create their application object before any test runs.
function(ostrand_test target)
    cmake_parse_arguments(ARG "NO_GTEST_MAIN" "RESOURCE_LOCK" "SOURCES;LINKS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest)
    if(NOT ARG_NO_GTEST_MAIN)
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_RESOURCE_LOCK)
        list(APPEND properties RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
    endif()
    include(GoogleTest)
    gtest_discover_tests(${target}
        TEST_PREFIX "${target}."
        PROPERTIES ${properties}
        DISCOVERY_TIMEOUT 60)
endfunction()
