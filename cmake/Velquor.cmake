# velquor_same_units(<library>): a shared library's units compile exactly as in the static build, so both builds share
# the compiler cache: no <name>_EXPORTS macro, and no -fPIC of its own (Qt's usage requirements already give every
# unit -fPIC).
function(velquor_same_units name)
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "" POSITION_INDEPENDENT_CODE OFF)
endfunction()

# velquor_own_sources(<out> <patterns...>): the files of the current folder and its subfolders that match, except
# those of a subfolder with a CMakeLists.txt of its own (another target's).
function(velquor_own_sources out)
    set(patterns "")
    foreach(pattern IN LISTS ARGN)
        list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH other)
        list(FILTER files EXCLUDE REGEX "^${other}/")
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# velquor_headers(<target>): a target sees only the headers of its own folder and of the targets it links. Its
# folder's headers (velquor_own_sources) are mirrored by symbolic links into an include root of its own,
# <build>/inc/<target>/, under their path from src/, so `#include "nfe/xml/DOVaXmlNode.h"` reads as everywhere else;
# that root is the target's public include folder, and linking a target is the only way to reach its headers.
function(velquor_headers name)
    velquor_own_sources(headers *.h)
    set(root ${CMAKE_BINARY_DIR}/inc/${name})
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(links "")
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
        set(link ${root}/${relative})
        list(APPEND links ${link})
        set(target "")
        if(IS_SYMLINK ${link})
            file(READ_SYMLINK ${link} target)
        endif()
        if(NOT target STREQUAL header)
            cmake_path(GET link PARENT_PATH parent)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${header} ${link} SYMBOLIC)
        endif()
    endforeach()
    # a header moved or removed leaves no link behind
    file(GLOB_RECURSE existing LIST_DIRECTORIES false ${root}/*)
    foreach(link IN LISTS existing)
        if(NOT link IN_LIST links)
            file(REMOVE ${link})
        endif()
    endforeach()
    target_include_directories(${name} PUBLIC ${root})
endfunction()

# velquor_library(<name> DEPS <targets...>)
# One library per source folder (static, or shared with VELQUOR_SHARED): every .cpp/.h of the folder and of its
# subfolders, except a subfolder with a CMakeLists.txt of its own (a library of its own). DEPS are the libraries its
# headers and units may use: the layer graph (docs/janelas.md, "Folder").
function(velquor_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    velquor_own_sources(sources *.cpp *.h)
    add_library(${name} ${VELQUOR_LIBRARY_TYPE} ${sources})
    velquor_same_units(${name})
    velquor_headers(${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    # A library with windows is one that links Widgets or another library with windows.
    get_property(gui_libs GLOBAL PROPERTY VELQUOR_GUI_LIBRARIES)
    set(gui "")
    foreach(dep IN LISTS ARG_DEPS)
        if(dep STREQUAL "Qt6::Widgets" OR dep IN_LIST gui_libs)
            set(gui GUI)
        endif()
    endforeach()
    if(gui)
        set_property(GLOBAL APPEND PROPERTY VELQUOR_GUI_LIBRARIES ${name})
    endif()
    velquor_pch(${name} ${gui})
    set_property(GLOBAL APPEND PROPERTY VELQUOR_UNITY_TARGETS ${name})
endfunction()

# Qt and standard headers are the bulk of every translation unit. They are precompiled once per kind of target
# (QtCore only or with widgets, library or test) and every target of that kind reuses that header: one per target
# cost a minute of compiling and 150 MB each. A donor defines only the macros (QT_*_LIB) that every target of its kind
# defines too: GCC refuses a precompiled header made with a macro that the unit using it lacks.
set(VELQUOR_PCH_HEADERS <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QByteArray> <QList> <QHash> <QMap>
    <optional> <vector> <string> <memory> <functional>)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/velquor_pch.cpp CONTENT "// the precompiled header's own unit\n")

function(velquor_pch_donor name)
    cmake_parse_arguments(ARG "GUI;TEST" "" "" ${ARGN})
    add_library(${name} STATIC ${CMAKE_BINARY_DIR}/velquor_pch.cpp)
    set(headers ${VELQUOR_PCH_HEADERS})
    target_link_libraries(${name} PRIVATE Qt6::Core)
    if(ARG_GUI)
        list(APPEND headers <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QBoxLayout> <QGridLayout>
            <QComboBox> <QCheckBox> <QApplication>)
        target_link_libraries(${name} PRIVATE Qt6::Widgets)
    endif()
    if(ARG_TEST)
        # Tests print Qt values in their failure messages; the printers must precede every test unit.
        list(APPEND headers <gtest/gtest.h> ${CMAKE_SOURCE_DIR}/tests/support/QtPrinters.h)
        target_link_libraries(${name} PRIVATE GTest::gtest)
    endif()
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_precompile_headers(${name} PRIVATE ${headers})
    # ccache would hash the whole header (150 MB, over a CPU-second) on every compile that uses it, hit or miss;
    # the checksum beside it stands in for it, and every unit that uses the header waits for it (velquor_pch).
    set(gch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.gch)
    add_custom_command(OUTPUT ${gch}.sum
        COMMAND ${CMAKE_COMMAND} -DGCH=${gch} -P ${CMAKE_SOURCE_DIR}/cmake/PchChecksum.cmake
        DEPENDS ${gch} ${CMAKE_SOURCE_DIR}/cmake/PchChecksum.cmake
        VERBATIM)
    add_custom_target(${name}_checksum DEPENDS ${gch}.sum)
endfunction()

velquor_pch_donor(velquor_pch_core)
velquor_pch_donor(velquor_pch_gui GUI)
velquor_pch_donor(velquor_pch_test_core TEST)
velquor_pch_donor(velquor_pch_test_gui GUI TEST)

# velquor_pch(<target> [GUI] [TEST]): the target reuses the precompiled header of its kind.
function(velquor_pch target)
    cmake_parse_arguments(ARG "GUI;TEST" "" "" ${ARGN})
    set(donor velquor_pch)
    if(ARG_TEST)
        string(APPEND donor _test)
    endif()
    if(ARG_GUI)
        string(APPEND donor _gui)
    else()
        string(APPEND donor _core)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
    add_dependencies(${target} ${donor}_checksum)
endfunction()

# velquor_benchmark(<name> <sources...>)
# A benchmark is a program of its own: outside the default build unless VELQUOR_BENCHMARKS is on, and always one
# target name away (`cmake --build build --target bench_sped_fiscal`). Built, it is also a test (label bench_smoke)
# that runs it once at a small size (VELQUOR_BENCH_SMOKE, tests/support/Bench.h): it fails on a crash or a wrong
# result, never on a time.
function(velquor_benchmark name)
    if(VELQUOR_BENCHMARKS)
        add_executable(${name} ${ARGN})
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES LABELS bench_smoke ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;VELQUOR_BENCH_SMOKE=1;VELQUOR_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
    else()
        add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
    endif()
    # support/Bench.h alone, by a link of its own: the whole tests folder would hide headers of src/ of the same path
    set(root ${CMAKE_BINARY_DIR}/inc/velquor_bench)
    if(NOT EXISTS ${root}/support/Bench.h)
        file(MAKE_DIRECTORY ${root}/support)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tests/support/Bench.h ${root}/support/Bench.h SYMBOLIC)
    endif()
    target_include_directories(${name} PRIVATE ${root})
endfunction()

# velquor_test(<name> DEPS <targets...> [GUI] [DESKTOP])
# One GoogleTest binary per tested library; GUI tests get a QApplication main and run offscreen. A DESKTOP test (GUI
# implied) runs through scripts/desktop-test.sh instead: on an X server of 1366x768 with a window manager, so its
# windows get title bars, borders and a panel beside them (tests/support/Moldura.h checks a window's frame there).
# Leaves out of a test program the sources whose path below the calling folder, written with a leading "/",
# matches `regex` (subfolders with programs of their own, benchmarks). Matched below the folder, so a checkout
# whose own path holds such a name keeps its sources.
function(velquor_test_exclude name regex)
    get_target_property(sources ${name} SOURCES)
    set(kept)
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH below ${CMAKE_CURRENT_SOURCE_DIR} ${source})
        if(NOT "/${below}" MATCHES "${regex}")
            list(APPEND kept ${source})
        endif()
    endforeach()
    set_property(TARGET ${name} PROPERTY SOURCES ${kept})
endfunction()

function(velquor_test name)
    cmake_parse_arguments(ARG "GUI;DESKTOP" "" "DEPS" ${ARGN})
    if(ARG_DESKTOP)
        set(ARG_GUI ON)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${name} ${sources})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE velquor_testmain_gui)
    else()
        target_link_libraries(${name} PRIVATE velquor_testmain)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} velquor_testsupport GTest::gtest GTest::gmock)
    if(ARG_GUI)
        velquor_pch(${name} TEST GUI)
    else()
        velquor_pch(${name} TEST)
    endif()
    set_property(GLOBAL APPEND PROPERTY VELQUOR_UNITY_TARGETS ${name})
    set(fixtures "VELQUOR_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
    if(ARG_DESKTOP)
        target_link_libraries(${name} PRIVATE velquor_testdesktop)
        add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/desktop-test.sh $<TARGET_FILE:${name}> --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${fixtures}")
    else()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${fixtures}")
    endif()
endfunction()

# velquor_unity_batches(<size>): the sources of every library and test program, in their order, compiled in batches
# of <size> per batch file. A batch file includes its sources by a path relative to itself, so two checkouts with the
# build folder in the same place write the same batch files and share the compiler cache (CMake's own unity files
# name each source by its absolute path). Left on their own: sources marked SKIP_UNITY_BUILD_INCLUSION (they share
# file-local names with others), sources of a target with UNITY_BUILD OFF, and sources that moc reads themselves
# (a Q_OBJECT or an included .moc file in the .cpp).
function(velquor_unity_batches size)
    get_property(targets GLOBAL PROPERTY VELQUOR_UNITY_TARGETS)
    set(folder ${CMAKE_BINARY_DIR}/unity)
    foreach(target IN LISTS targets)
        get_target_property(unity ${target} UNITY_BUILD)
        if(unity STREQUAL "OFF")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(target_dir ${target} SOURCE_DIR)
        set(kept "")
        set(batch "")
        set(count 0)
        set(number 0)
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${target_dir} NORMALIZE OUTPUT_VARIABLE path)
            set(alone ON)
            # only the checkout's own sources: not what the build folder (maybe inside the checkout) generates
            string(FIND "${path}" "${CMAKE_SOURCE_DIR}/" in_source)
            string(FIND "${path}" "${CMAKE_BINARY_DIR}/" in_build)
            if(path MATCHES "\\.cpp$" AND in_source EQUAL 0 AND NOT in_build EQUAL 0)
                get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
                file(STRINGS ${path} moc_lines REGEX "Q_OBJECT|#include \".*moc")
                if(NOT skip AND NOT moc_lines)
                    set(alone OFF)
                endif()
            endif()
            if(alone)
                list(APPEND kept ${source})
                continue()
            endif()
            file(RELATIVE_PATH relative ${folder} ${path})
            string(APPEND batch "#include \"${relative}\"\n")
            math(EXPR count "${count} + 1")
            if(count EQUAL size)
                file(CONFIGURE OUTPUT ${folder}/${target}_${number}.cpp CONTENT "${batch}")
                list(APPEND kept ${folder}/${target}_${number}.cpp)
                math(EXPR number "${number} + 1")
                set(batch "")
                set(count 0)
            endif()
        endforeach()
        if(count GREATER 0)
            file(CONFIGURE OUTPUT ${folder}/${target}_${number}.cpp CONTENT "${batch}")
            list(APPEND kept ${folder}/${target}_${number}.cpp)
        endif()
        set_property(TARGET ${target} PROPERTY SOURCES ${kept})
    endforeach()
endfunction()
