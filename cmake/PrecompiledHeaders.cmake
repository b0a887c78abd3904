# Precompiled headers. The standard library, Qt and GoogleTest headers are most of every compile
# here, so each build folder precompiles them once for each set of compile options: code, test
# code and fuzz targets, each with Qt's core alone or with its GUI modules as well. Once every
# target is defined, each library and program takes the header of its kind, nothing being listed
# per target: one that links Qt (itself or through a library; Qt's GUI modules give the GUI
# header), keeps its folder's compile options and, in the test folders, links GoogleTest. A source
# with compile options of its own compiles without. Only outside headers go in: a change in the
# tree never rebuilds them, and the cache keeps hitting. -DOSTRAND_PCH=OFF builds without them, to
# check that every file includes what it uses; Qt's keywords (slots, signals, emit) are macros in
# every file that has the header.
option(OSTRAND_PCH "Precompile the standard library, Qt and GoogleTest headers" ON)

# The cache can keep compiles that use a precompiled header only if it can see which one: GCC names
# it in its preprocessed output when told to, and clang's must not carry the time of its inputs, or
# a header taken from the cache would not match a fresh checkout's. The cache must also be told to
# accept them (scripts/common.sh).
if(OSTRAND_PCH)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-fpch-preprocess)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
        # CMake's own forms pass the paths behind -Xclang, which the cache cannot make relative, so
        # that a fresh checkout in another folder would miss. The header is found on the include
        # path of the library that owns it, and the precompiled one is named as an option the
        # cache knows.
        set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -Xclang -include -Xclang cmake_pch.hxx -x c++-header)
        set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE>)
    endif()
endif()

set(OSTRAND_PCH_CORE_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint> <cstdio>
    <cstdlib> <cstring> <deque> <functional> <list> <map> <memory> <mutex> <set> <sstream> <string>
    <thread> <unordered_map> <utility> <vector>
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QElapsedTimer>
    <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QList> <QtCore/QMap> <QtCore/QMutex> <QtCore/QObject>
    <QtCore/QPointer> <QtCore/QProcess> <QtCore/QSettings> <QtCore/QStandardPaths> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QTextStream> <QtCore/QThread> <QtCore/QTimer>
    <QtCore/QVariant>)
set(OSTRAND_PCH_GUI_HEADERS
    <QtGui/QColor> <QtGui/QImage> <QtGui/QMouseEvent> <QtGui/QPainter> <QtGui/QPainterPath> <QtGui/QPixmap>
    <QtWidgets/QApplication> <QtWidgets/QWidget> <QtQml/QQmlContext> <QtQml/QQmlEngine> <QtQuick/QQuickItem>)
set(OSTRAND_PCH_TEST_HEADERS <gtest/gtest.h>)

# ostrand_precompiled_headers(<prefix> [TEST] [OPTIONS ...]): the two headers of the current folder's
# compile options, <prefix>Core and <prefix>Gui; TEST adds GoogleTest, for the test programs, and
# OPTIONS are those its targets add to the folder's.
function(ostrand_precompiled_headers prefix)
    cmake_parse_arguments(ARG "TEST" "" "OPTIONS" ${ARGN})
    if(NOT OSTRAND_PCH)
        return()
    endif()
    set(extra)
    set(extraLinks)
    if(ARG_TEST)
        set(extra ${OSTRAND_PCH_TEST_HEADERS})
        set(extraLinks GTest::gtest)
    endif()
    foreach(kind Core Gui)
        set(owner ${prefix}${kind})
        set(headers ${OSTRAND_PCH_CORE_HEADERS} ${extra})
        set(links Qt5::Core ${extraLinks})
        if(kind STREQUAL "Gui")
            list(APPEND headers ${OSTRAND_PCH_GUI_HEADERS})
            list(APPEND links Qt5::Widgets Qt5::Qml Qt5::Quick)
        endif()
        # The header is compiled as a part of this otherwise empty library.
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// Owns the precompiled header of its folder.\n")
        add_library(${owner} OBJECT ${source})
        set_target_properties(${owner} PROPERTIES AUTOMOC OFF OSTRAND_PCH_KIND "${kind}" OSTRAND_PCH_TEST "${ARG_TEST}")
        target_link_libraries(${owner} PRIVATE ${links})
        target_compile_options(${owner} PRIVATE ${ARG_OPTIONS})
        target_precompile_headers(${owner} PRIVATE ${headers})
        # The header is compiled through a script that writes its checksum beside it, for the cache.
        set(launcher "${CMAKE_SOURCE_DIR}/cmake/CompilePrecompiledHeader.sh")
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            target_include_directories(${owner} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${owner}.dir)
            # clang's precompiled header names the absolute path of its header and checks it on use:
            # one taken from the cache would name another checkout's build folder. It is made here.
        else()
            list(APPEND launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
        endif()
        set_target_properties(${owner} PROPERTIES CXX_COMPILER_LAUNCHER "${launcher}")
        set_property(GLOBAL APPEND PROPERTY OSTRAND_PCH_OWNERS ${owner})
    endforeach()
endfunction()

# _ostrand_link_closure(<out> <target>): the target and every target it links, directly or not.
function(_ostrand_link_closure out target)
    get_property(known GLOBAL PROPERTY _OSTRAND_CLOSURE_${target} SET)
    if(known)
        get_property(closure GLOBAL PROPERTY _OSTRAND_CLOSURE_${target})
        set(${out} ${closure} PARENT_SCOPE)
        return()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
        set(target ${aliased})
    endif()
    set(closure ${target})
    set(links)
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
            list(APPEND links ${direct})
        endif()
    endif()
    get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
    if(usage)
        list(APPEND links ${usage})
    endif()
    foreach(item IN LISTS links)
        if(item MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
            set(item ${CMAKE_MATCH_1})
        endif()
        if(TARGET "${item}")
            _ostrand_link_closure(below ${item})
            list(APPEND closure ${below})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_property(GLOBAL PROPERTY _OSTRAND_CLOSURE_${target} ${closure})
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

function(_ostrand_targets_below out dir)
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        _ostrand_targets_below(below ${subdir})
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Run once every target is defined: gives each target the header of the same options and modules.
# A target whose options match no header (helpers without GoogleTest in the test folders) compiles
# without one.
function(_ostrand_use_precompiled_headers)
    get_property(owners GLOBAL PROPERTY OSTRAND_PCH_OWNERS)
    if(NOT owners)
        return()
    endif()
    _ostrand_targets_below(targets ${CMAKE_SOURCE_DIR})
    foreach(target IN LISTS targets)
        if(target IN_LIST owners)
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        _ostrand_link_closure(closure ${target})
        if("Qt5::Gui" IN_LIST closure)
            set(kind Gui)
        elseif("Qt5::Core" IN_LIST closure)
            set(kind Core)
        else()
            continue()
        endif()
        set(test FALSE)
        if(closure MATCHES "(^|;)GTest::(gtest|GTest)(;|$)")
            set(test TRUE)
        endif()
        get_target_property(options ${target} COMPILE_OPTIONS)
        foreach(owner IN LISTS owners)
            get_target_property(ownerKind ${owner} OSTRAND_PCH_KIND)
            get_target_property(ownerTest ${owner} OSTRAND_PCH_TEST)
            get_target_property(ownerOptions ${owner} COMPILE_OPTIONS)
            if(ownerKind STREQUAL kind AND ownerTest STREQUAL test AND "${ownerOptions}" STREQUAL "${options}")
                target_precompile_headers(${target} REUSE_FROM ${owner})
                _ostrand_skip_sources_with_own_options(${target})
                _ostrand_skip_empty_moc_compilation(${target})
                break()
            endif()
        endforeach()
    endforeach()
endfunction()

# A source compiled with options of its own would not match the header's.
function(_ostrand_skip_sources_with_own_options target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
        get_source_file_property(own ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(own)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# AUTOMOC compiles one file of its own in each target, which holds only the moc output of headers
# whose sources do not include it; with the moc output included where it is made (X.moc), as in
# every test here, the file is empty, and loading the precompiled header was all its compile did
# (about a second, over seven hundred targets in each checking build). Such a target's file takes
# no header. Which headers moc reads is what it finds at build time: the sources listed and the
# headers beside them of the same name. If one of those headers gains a Q_OBJECT before CMake runs
# again, the file still compiles, only without the header.
function(_ostrand_skip_empty_moc_compilation target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(headers)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
        if(source MATCHES "\\.(h|hh|hpp|hxx)$")
            list(APPEND headers ${source})
        elseif(source MATCHES "^(.*)\\.(cpp|cc|cxx)$")
            foreach(suffix .h .hh .hpp .hxx _p.h)
                list(APPEND headers ${CMAKE_MATCH_1}${suffix})
            endforeach()
        endif()
    endforeach()
    foreach(header IN LISTS headers)
        if(EXISTS ${header})
            file(STRINGS ${header} macros REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
            if(macros)
                return()
            endif()
        endif()
    endforeach()
    get_target_property(binary ${target} BINARY_DIR)
    set_source_files_properties(${binary}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _ostrand_use_precompiled_headers)
