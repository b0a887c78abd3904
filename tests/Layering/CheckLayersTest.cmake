# The layer check run on small trees, one kind of crossing each, which it must find and name; and
# on trees it must pass. Run as a test:
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<folder> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

# Low, then Mid, then the siblings Left and Right; tests/ is free.
set(base_files
    "Low/Base.h="
    "Low/Base.cpp=Low/Base.h"
    "Mid/Middle.h=Low/Base.h"
    "Left/Left.cpp=Mid/Middle.h"
    "Right/Right.h=Low/Base.h"
    "tests/Helper.h="
    "tests/Test.cpp=Left/Left.cpp,Right/Right.h,tests/Helper.h")
set(base_links "Low:" "Mid:Low" "Left:Mid,Qt5::Core" "Right:Low")

set(failures "")

# run_case(NAME <name> EXPECT pass|fail TEXT <part of the output> [FILES path=include,... ...]
#          [LINKS library:linked,... ...] [KNOWN crossing ...])
# FILES are added to the base tree; LINKS, when given, replace the base links.
function(run_case)
    cmake_parse_arguments(CASE "" "NAME;EXPECT;TEXT" "FILES;LINKS;KNOWN" ${ARGN})
    set(tree "${WORK_DIR}/${CASE_NAME}")
    file(REMOVE_RECURSE "${tree}")
    foreach(spec IN LISTS base_files CASE_FILES)
        string(FIND "${spec}" "=" equals)
        string(SUBSTRING "${spec}" 0 ${equals} path)
        math(EXPR rest_start "${equals} + 1")
        string(SUBSTRING "${spec}" ${rest_start} -1 includes)
        string(REPLACE "," ";" includes "${includes}")
        set(content "")
        foreach(included IN LISTS includes)
            string(APPEND content "#include \"${included}\"\n")
        endforeach()
        file(WRITE "${tree}/${path}" "${content}")
    endforeach()

    set(links ${base_links})
    if(DEFINED CASE_LINKS)
        set(links ${CASE_LINKS})
    endif()
    list(JOIN links "\n" links_text)
    file(WRITE "${tree}.links" "${links_text}\n")

    set(known "")
    foreach(crossing IN LISTS CASE_KNOWN)
        string(APPEND known " \"${crossing}\"")
    endforeach()
    file(WRITE "${tree}.layers"
         "set(OSTRAND_LAYERS \"0|Low|Low/*\" \"1|Mid|Mid/*\" \"2|Left|Left/*\" \"2|Right|Right/*\")\n"
         "set(OSTRAND_LAYER_FREE_FOLDERS tests)\n"
         "set(OSTRAND_LAYER_KNOWN_CROSSINGS${known})\n")

    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -DLINKS_FILE=${tree}.links -DLAYERS_FILE=${tree}.layers
                -P "${CHECK}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(outcome pass)
    if(NOT result EQUAL 0)
        set(outcome fail)
    endif()
    string(FIND "${output}" "${CASE_TEXT}" at)
    if(NOT outcome STREQUAL CASE_EXPECT OR at EQUAL -1)
        string(APPEND failures
               "${CASE_NAME}: expected ${CASE_EXPECT} saying \"${CASE_TEXT}\", got ${outcome}:\n${output}\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

run_case(NAME Clean EXPECT pass TEXT "Layers hold: 5 sources, 4 includes")
run_case(NAME UpwardInclude EXPECT fail FILES "Low/Up.cpp=Mid/Middle.h"
         TEXT "Low/Up.cpp (Low) includes Mid/Middle.h (Mid), which is not below it")
run_case(NAME SiblingInclude EXPECT fail FILES "Left/Across.cpp=Right/Right.h"
         TEXT "Left/Across.cpp (Left) includes Right/Right.h (Right), which is not below it")
run_case(NAME FileInNoLayer EXPECT fail FILES "Other/Loose.cpp="
         TEXT "Other/Loose.cpp is in no layer")
run_case(NAME IncludeOutsideTheTree EXPECT fail FILES "Mid/Lost.cpp=Mid/Missing.h"
         TEXT "Mid/Lost.cpp includes \"Mid/Missing.h\", which is not a file of the tree")
run_case(NAME IncludeOfATestHeader EXPECT fail FILES "Mid/Tested.cpp=tests/Helper.h"
         TEXT "Mid/Tested.cpp includes tests/Helper.h, which is in no layer")
run_case(NAME UpwardLink EXPECT fail LINKS "Low:Mid" "Mid:Low" "Left:Mid" "Right:Low"
         TEXT "Low links Mid, which is not below it")
run_case(NAME IncludeWithoutLink EXPECT fail LINKS "Low:" "Mid:Low" "Left:" "Right:Low"
         TEXT "Left includes from Mid (Left/Left.cpp -> Mid/Middle.h) but does not link it")
run_case(NAME LibraryNotBuilt EXPECT fail LINKS "Low:" "Mid:Low" "Left:Mid"
         TEXT "Right of the layer table is not a library of the build")
run_case(NAME KnownCrossingsAreNamed EXPECT pass FILES "Low/Up.cpp=Mid/Middle.h"
         LINKS "Low:Mid" "Mid:Low" "Left:Mid" "Right:Low" KNOWN "Low/Up.cpp -> Mid/Middle.h" "Low -> Mid"
         TEXT "Known crossing, being removed: Low/Up.cpp -> Mid/Middle.h")
run_case(NAME KnownCrossingGone EXPECT fail KNOWN "Low/Gone.cpp -> Mid/Middle.h"
         TEXT "the known crossing \"Low/Gone.cpp -> Mid/Middle.h\" is gone")
run_case(NAME BuildTreeIsPassedOver EXPECT pass FILES "build/test/CMakeCache.txt=" "build/test/moc.cpp=Nowhere.h"
         TEXT "Layers hold: 5 sources")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
