# The engine library must not lean on the stand-ins above it: no source of the
# engine or of the shared code below it includes a Platform header, the engine
# library links no Platform library, and its archive names no recorder symbol.
# Run by CTest:
#   cmake -DSOURCE_DIR=<tree> -DNM=<nm> -DENGINE_LIBRARY=<archive> -DENGINE_LINKS=<a,b,...> -P CheckEngineLayering.cmake
set(failures "")

foreach(layer StageBox Common)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(source ${sources})
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]Platform/")
        if(includes)
            file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
            list(APPEND failures "${relative} includes ${includes}")
        endif()
    endforeach()
endforeach()

string(REPLACE "," ";" links "${ENGINE_LINKS}")
foreach(link ${links})
    if(link MATCHES "^Platform")
        list(APPEND failures "the engine library links ${link}")
    endif()
endforeach()

execute_process(COMMAND "${NM}" -C "${ENGINE_LIBRARY}" OUTPUT_VARIABLE symbols ERROR_VARIABLE nmErrors
                RESULT_VARIABLE nmResult)
if(NOT nmResult EQUAL 0)
    list(APPEND failures "nm failed on ${ENGINE_LIBRARY}: ${nmErrors}")
elseif(symbols MATCHES "DSPWriteRecorder")
    list(APPEND failures "the engine library names the DSP write recorder")
endif()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Engine layering broken:\n  ${text}")
endif()
message(STATUS "The engine library stands on its own layers")
