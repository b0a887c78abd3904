# Batched compiles for a checking build (-DOSTRAND_UNITY=ON; the clang folder of scripts/run-tests.sh).
# With the standard library, Qt and GoogleTest precompiled, most of a compile here is loading that
# header; sixteen sources of a target compiled as one load it once, and the clang folder takes about
# a third of the processor time it took source by source. The GCC folder, whose programs the tests
# run, still compiles every source alone, so that each one is checked to include what it uses.
#
# Sources of one batch share a scope: two that define the same name in an anonymous namespace, or
# whose names resolve differently once both are seen, do not compile together. Those are listed in
# cmake/UnityApart.txt (paths from the checkout's root) and are compiled alone. A new source that
# fails to compile only in this build (a redefinition, an ambiguous name, a warning no other build
# gives) goes there, or its name is made its own.
option(OSTRAND_UNITY "Compile each target's sources in batches (a checking build)" OFF)
if(NOT OSTRAND_UNITY)
    return()
endif()
set(CMAKE_UNITY_BUILD ON)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/UnityApart.txt)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)

function(_ostrand_keep_sources_apart)
    file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/UnityApart.txt apart REGEX "^[^#]")
    list(TRANSFORM apart PREPEND ${CMAKE_SOURCE_DIR}/)
    _ostrand_targets_below(targets ${CMAKE_SOURCE_DIR})
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
            if(source IN_LIST apart)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _ostrand_keep_sources_apart)
