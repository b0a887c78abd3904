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

# lld links the checking builds' several hundred test programs about five times faster than the
# default linker, from the same objects and libraries; where it is missing the default one links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld OSTRAND_HAVE_LLD)
if(OSTRAND_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# In a fuzz build every library carries libFuzzer's coverage, so that a target is guided through
# all the code it reaches and not only the sources compiled into it.
# Such a build runs nothing but a few seconds of each fuzz target, for which -O1 (what the
# sanitizers' own guides advise) is fast enough and compiles the tree a tenth sooner than -O2.
if(OSTRAND_FUZZ AND OSTRAND_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link $<$<CONFIG:RelWithDebInfo>:-O1>)
endif()

# The checking builds link several hundred test programs and fuzz targets, each of which would
# carry its own copy of the libraries it uses, sanitized: shared libraries keep one copy, and the two
# checking folders within the disk of a small machine. The editor's own builds stay static. Every
# object is position-independent then, so that one precompiled header serves libraries and programs.
option(OSTRAND_SHARED_LIBS "Build the project's libraries as shared libraries" ${OSTRAND_SANITIZE})
if(OSTRAND_SHARED_LIBS)
    set(OSTRAND_LIBRARY_KIND SHARED)
    add_compile_options(-fPIC)
else()
    set(OSTRAND_LIBRARY_KIND STATIC)
endif()

# ostrand_test_code_options(): the current folder's code is test code, built for a short build: -Og
# compiles a test in a third of -O2's time with the sanitizers and keeps what a debugger and GCC's
# warnings need. Test code keeps AddressSanitizer, for its own stack and heap, but not
# UndefinedBehaviorSanitizer's checks, which add a fifth to each of its compiles and would only check
# the tests' arithmetic; the programs still link its run-time for the code under test. A fuzz build
# runs only its fuzz targets and compiles the rest of the tests for clang's warnings alone
# (scripts/run-tests.sh links none of them), which come from the front end: there test code takes
# neither optimisation nor instrumentation.
function(ostrand_test_code_options)
    get_directory_property(options COMPILE_OPTIONS)
    if(OSTRAND_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        list(FILTER options EXCLUDE REGEX "sanitize|^-g|:-g|omit-frame-pointer")
        set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options};-O0;-g0")
    else()
        list(TRANSFORM options REPLACE "^-fsanitize=address,undefined$" "-fsanitize=address")
        list(FILTER options EXCLUDE REGEX "^-fno-sanitize-recover=undefined$")
        set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options};$<$<CONFIG:RelWithDebInfo>:-Og>")
    endif()
endfunction()

# ostrand_library(<target> SOURCES ... LINKS ...)
function(ostrand_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${target} ${OSTRAND_LIBRARY_KIND} ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# ostrand_sandbox_library(): OstrandTestSandbox, which runs a program in a folder of its own for home,
# data, config, cache and temporary files, removed when it ends (tests/Support/TestSandbox.cpp). The
# test programs take it, and the benchmarks too, so that one run by hand never writes into the user's
# own shows, settings and event log. Made once, by whichever folder asks first.
function(ostrand_sandbox_library)
    if(TARGET OstrandTestSandbox)
        return()
    endif()
    set(source ${CMAKE_SOURCE_DIR}/tests/Support/TestSandbox.cpp)
    if(OSTRAND_SHARED_LIBS AND NOT OSTRAND_FUZZ)
        # Shared libraries run their constructors, the file locations' among them, before any of the
        # program's own: the sandbox is then a library of its own that the loader runs first. A fuzz
        # build keeps it in each program: run that early, it crashes some of the fuzz targets.
        add_library(OstrandTestSandbox SHARED ${source})
        target_link_options(OstrandTestSandbox PRIVATE -Wl,-z,initfirst)
    else()
        add_library(OstrandTestSandbox OBJECT ${source})
    endif()
    set_target_properties(OstrandTestSandbox PROPERTIES AUTOMOC OFF)
endfunction()
# No program calls into the sandbox: the compiler's as-needed default (GCC on Debian passes
# --as-needed unless it sanitizes) would drop the shared library from every program, which then
# ran in the real home. Linked with $<LINK_LIBRARY:OSTRAND_ALWAYS,...>, it is kept as needed or not.
set(CMAKE_LINK_LIBRARY_USING_OSTRAND_ALWAYS "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_OSTRAND_ALWAYS_SUPPORTED TRUE)

# Tests that bind the system's fixed ports on 127.0.0.1 take one CTest lock, and so run one after
# another. With OSTRAND_TEST_OWN_NETNS each of them instead runs in a network namespace of its own
# with only loopback up (scripts/in-own-network.sh) and takes no lock, so they run side by side.
# That needs root, or root mapped in a user namespace, as scripts/run-tests.sh runs the suite.
option(OSTRAND_TEST_OWN_NETNS
    "Run each test that binds the fixed ports in a network namespace of its own instead of under one lock (needs root)"
    OFF)
set(OSTRAND_PORTS_LOCK jvnet-ports)
set(OSTRAND_OWN_NETWORK_LAUNCHER "${CMAKE_SOURCE_DIR}/scripts/in-own-network.sh")

# ostrand_test(<target> SOURCES ... LINKS ... [RESOURCE_LOCK name] [NETNS_LOCK name] [NO_GTEST_MAIN]):
# one GoogleTest binary, its cases registered with CTest in runs of one suite each
# (cmake/AddTestGroups.cmake). Cases that bind the system's fixed ports take RESOURCE_LOCK
# jvnet-ports so that parallel runs never race for them, or with OSTRAND_TEST_OWN_NETNS each run
# has a network namespace of its own and takes NETNS_LOCK instead, if given, for what its cases share
# besides the ports. NO_GTEST_MAIN leaves main() to the test sources, for binaries that must create
# their application object before any test runs.
function(ostrand_test target)
    cmake_parse_arguments(ARG "NO_GTEST_MAIN" "RESOURCE_LOCK;NETNS_LOCK" "SOURCES;LINKS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gtest)
    # Raised at the end of the configure for a program that starts a console stand-in.
    ostrand_test_memory(memory ${OSTRAND_TEST_MEMORY})
    set_target_properties(${target} PROPERTIES OSTRAND_TEST_MEMORY ${memory})
    if(NOT ARG_NO_GTEST_MAIN)
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    if(TARGET OstrandFreshFoldersEachCase)
        target_link_libraries(${target} PRIVATE OstrandFreshFoldersEachCase)
    endif()
    # Put before each test and the case listing: the test folders' sandbox launcher
    # (tests/CMakeLists.txt), then the own network's.
    set(launchers)
    if(OSTRAND_TEST_SANDBOX_LAUNCHER)
        list(APPEND launchers "${OSTRAND_TEST_SANDBOX_LAUNCHER}")
        add_dependencies(${target} OstrandTestSandboxLauncher)
    endif()
    if(ARG_RESOURCE_LOCK STREQUAL OSTRAND_PORTS_LOCK AND OSTRAND_TEST_OWN_NETNS)
        list(APPEND launchers "${OSTRAND_OWN_NETWORK_LAUNCHER}")
        set(ARG_RESOURCE_LOCK "${ARG_NETNS_LOCK}")
    endif()
    list(JOIN launchers "|" launchers)
    set(testsFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake")
    set(includeFile "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
    add_custom_command(TARGET ${target} POST_BUILD
        BYPRODUCTS "${testsFile}"
        COMMAND "${CMAKE_COMMAND}" "-DTEST_TARGET=${target}" "-DTEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            "-DTEST_LAUNCHERS=${launchers}" "-DTEST_LOCK=${ARG_RESOURCE_LOCK}" "-DCTEST_FILE=${testsFile}"
            "-DTEST_MEMORY=$<TARGET_PROPERTY:${target},OSTRAND_TEST_MEMORY>"
            -P "${CMAKE_SOURCE_DIR}/cmake/AddTestGroups.cmake"
        VERBATIM)
    file(WRITE "${includeFile}"
        "if(EXISTS [==[${testsFile}]==])\n"
        "    include([==[${testsFile}]==])\n"
        "else()\n"
        "    add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${includeFile}")
endfunction()

# ostrand_ports_test(NAME <name> COMMAND <command> [<argument>...]): add_test for a command that
# binds the system's fixed ports and is no GoogleTest binary of ostrand_test: it takes the
# jvnet-ports lock, or with OSTRAND_TEST_OWN_NETNS runs in a network namespace of its own.
function(ostrand_ports_test)
    cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_COMMAND OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "ostrand_ports_test(NAME <name> COMMAND <command>...): got ${ARGN}")
    endif()
    # Put before the command as before ostrand_test's runs: the test folders' sandbox launcher, which
    # holds the X server and peers too, then the own network's.
    set(launchers)
    if(OSTRAND_TEST_SANDBOX_LAUNCHER)
        list(APPEND launchers "${OSTRAND_TEST_SANDBOX_LAUNCHER}")
    endif()
    if(OSTRAND_TEST_OWN_NETNS)
        add_test(NAME ${ARG_NAME} COMMAND ${launchers} "${OSTRAND_OWN_NETWORK_LAUNCHER}" ${ARG_COMMAND})
    else()
        add_test(NAME ${ARG_NAME} COMMAND ${launchers} ${ARG_COMMAND})
        set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK ${OSTRAND_PORTS_LOCK})
    endif()
endfunction()

# ostrand_x_test(NAME <name> TARGET <target> [SCREEN <WxH>] [SUPPRESSIONS <file>] [ENV <name=value>...]
#                [ARGS <argument>...]):
# a test program run in an X server of its own (tests/Support/InOwnXServer.sh, the xcb platform),
# labelled gui. The server picks a free display itself, so X tests run side by side; like the other
# tests with peers they run in a network namespace of their own, or under the fixed ports' lock
# without OSTRAND_TEST_OWN_NETNS, and take ostrand_gui_test_properties. SCREEN defaults to 1280x1024,
# SUPPRESSIONS to the widget tests' list of what the X session's libraries keep to the end.
# A build with tests and no X server to run them in would register none of its GUI tests and pass
# without them; it fails here instead.
if(OSTRAND_BUILD_TESTS)
    find_program(OSTRAND_XVFB Xvfb)
    find_program(OSTRAND_XAUTH xauth)
    find_program(OSTRAND_MCOOKIE mcookie)
    if(NOT OSTRAND_XVFB OR NOT OSTRAND_XAUTH OR NOT OSTRAND_MCOOKIE)
        message(FATAL_ERROR "The GUI tests run in an X server of their own and need Xvfb, xauth and mcookie "
            "(Debian packages xvfb, xauth, util-linux; scripts/common.sh installs them), or configure with "
            "-DOSTRAND_BUILD_TESTS=OFF")
    endif()
endif()
set(OSTRAND_X_SERVER "${CMAKE_SOURCE_DIR}/tests/Support/InOwnXServer.sh")

# The X tests are a few long programs among thousands of short ones. They start first (a high COST),
# each counting as one of CTest's processors, and at most one for every two cores runs at once: an
# "xservers" slot each, from the resource file written here, for their X servers and rasterisers
# (their memory is counted below as well). The short tests fill the cores beside them, and the run
# does not end with X tests alone on a half-idle machine. CTEST_RESOURCE_SPEC_FILE goes into the
# build folder's CTestTestfile.cmake, so a plain ctest run by hand there keeps the slots;
# scripts/run-tests.sh names the file as well.
#
# The same file holds the machine's memory, in "memory" slots of 100 MB, and every test takes the
# slots of what it holds at its peak with the sanitisers (ostrand_test_memory): a program that runs
# a whole engine, surface and touch screen in its X server holds about 2 GB, one beside a console
# stand-in about 1.2 GB for the two, one of the touch screen's up to 700 MB, another a few hundred.
# So however many tests a run is told to start at once, CTest starts no more than the memory holds:
# beyond it the machine would not be slower but thrash, and every bound of every test then fails.
# Only a run told of another resource file goes without them.
cmake_host_system_information(RESULT ostrandCores QUERY NUMBER_OF_LOGICAL_CORES)
cmake_host_system_information(RESULT ostrandMemoryMB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR ostrandXTestSlots "(${ostrandCores} + 1) / 2")
# 2 GB are left to the system, the X servers, CTest and the build that runs beside the tests.
math(EXPR OSTRAND_TEST_MEMORY_SLOTS "(${ostrandMemoryMB} - 2048) / 100")
if(OSTRAND_TEST_MEMORY_SLOTS LESS 20)
    set(OSTRAND_TEST_MEMORY_SLOTS 20)
endif()
set(OSTRAND_TEST_RESOURCES "${CMAKE_BINARY_DIR}/test-resources.json")
file(WRITE "${OSTRAND_TEST_RESOURCES}"
    "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{"
    "\"xservers\": [{\"id\": \"0\", \"slots\": ${ostrandXTestSlots}}], "
    "\"memory\": [{\"id\": \"0\", \"slots\": ${OSTRAND_TEST_MEMORY_SLOTS}}]}]}\n")
set(CTEST_RESOURCE_SPEC_FILE "${OSTRAND_TEST_RESOURCES}")
# What a test of the current folder holds at its peak, in slots of 100 MB: OSTRAND_TEST_MEMORY (a
# plain test program) or OSTRAND_GUI_TEST_MEMORY (an X test), set by a folder whose programs hold
# more; a machine with less memory than one test's share runs that test alone.
set(OSTRAND_TEST_MEMORY 4)
set(OSTRAND_GUI_TEST_MEMORY 8)
function(ostrand_test_memory out slots)
    if(slots GREATER OSTRAND_TEST_MEMORY_SLOTS)
        set(slots ${OSTRAND_TEST_MEMORY_SLOTS})
    endif()
    set(${out} ${slots} PARENT_SCOPE)
endfunction()
# A test program that starts a console stand-in (CONSOLE_STAND_IN_PATH) holds the two programs' memory.
set(OSTRAND_STAND_IN_TEST_MEMORY 12)
function(_ostrand_stand_in_tests_memory)
    _ostrand_targets_below(targets ${CMAKE_SOURCE_DIR})
    ostrand_test_memory(memory ${OSTRAND_STAND_IN_TEST_MEMORY})
    foreach(target IN LISTS targets)
        get_target_property(own ${target} OSTRAND_TEST_MEMORY)
        get_target_property(definitions ${target} COMPILE_DEFINITIONS)
        if(own AND definitions MATCHES "CONSOLE_STAND_IN_PATH=" AND own LESS memory)
            set_target_properties(${target} PROPERTIES OSTRAND_TEST_MEMORY ${memory})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _ostrand_stand_in_tests_memory)
# Every X test's bound, on a loaded machine.
set(OSTRAND_X_TEST_TIMEOUT 600)
function(ostrand_gui_test_properties)
    ostrand_test_memory(memory ${OSTRAND_GUI_TEST_MEMORY})
    set_tests_properties(${ARGN} PROPERTIES PROCESSORS 1 RESOURCE_GROUPS "xservers:1,memory:${memory}" COST 1000)
endfunction()
# The X tests that take over 40 s on a loaded machine start among the first, with the editor's long
# ones (tests/Editor): the X slots bound the run, so a long one left to the end lengthens it.
function(ostrand_long_x_tests)
    set_tests_properties(${ARGN} PROPERTIES COST 3000)
endfunction()
function(ostrand_x_test)
    cmake_parse_arguments(ARG "" "NAME;TARGET;SCREEN;SUPPRESSIONS" "ENV;ARGS" ${ARGN})
    if(NOT ARG_NAME OR NOT ARG_TARGET OR ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "ostrand_x_test(NAME <name> TARGET <target> ...): got ${ARGN}")
    endif()
    if(NOT ARG_SCREEN)
        set(ARG_SCREEN 1280x1024)
    endif()
    if(NOT ARG_SUPPRESSIONS)
        set(ARG_SUPPRESSIONS "${CMAKE_SOURCE_DIR}/tests/QtGUIComponents/gui-leaks.supp")
    endif()
    ostrand_ports_test(NAME ${ARG_NAME}
        COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb ${ARG_ENV}
            ${OSTRAND_X_SERVER} ${ARG_SCREEN}x24 $<TARGET_FILE:${ARG_TARGET}> ${ARG_ARGS})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS gui TIMEOUT ${OSTRAND_X_TEST_TIMEOUT}
        ENVIRONMENT "LSAN_OPTIONS=suppressions=${ARG_SUPPRESSIONS}")
    ostrand_gui_test_properties(${ARG_NAME})
endfunction()
