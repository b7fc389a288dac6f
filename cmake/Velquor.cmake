# velquor_same_units(<library>): a shared library's units compile exactly as in the static build, so both builds share
# the compiler cache: no <name>_EXPORTS macro, and no -fPIC of its own (Qt's usage requirements already give every
# unit -fPIC).
function(velquor_same_units name)
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "" POSITION_INDEPENDENT_CODE OFF)
endfunction()

# velquor_library(<name> DEPS <targets...>)
# One library per source folder (static, or shared with VELQUOR_SHARED): every .cpp/.h of the folder (and its
# subfolders).
function(velquor_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} ${VELQUOR_LIBRARY_TYPE} ${sources})
    velquor_same_units(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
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
endfunction()

# velquor_benchmark(<name> <sources...>)
# A benchmark is a program of its own that no test runs: outside the default build unless VELQUOR_BENCHMARKS is on,
# and always one target name away (`cmake --build build --target bench_sped_fiscal`).
function(velquor_benchmark name)
    if(VELQUOR_BENCHMARKS)
        add_executable(${name} ${ARGN})
    else()
        add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
    endif()
endfunction()

# velquor_test(<name> DEPS <targets...> [GUI])
# One GoogleTest binary per tested library; GUI tests get a QApplication main.
function(velquor_test name)
    cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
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
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELQUOR_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()
