# velquor_library(<name> DEPS <targets...>)
# One static library per source folder: every .cpp/.h of the folder (and its subfolders).
function(velquor_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    velquor_pch(${name})
endfunction()

# Qt headers are the bulk of every translation unit: precompile them per target.
function(velquor_pch target)
    get_target_property(libs ${target} LINK_LIBRARIES)
    set(headers <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QByteArray> <QList> <QHash> <QMap>
        <optional> <vector> <string> <memory> <functional>)
    if("Qt6::Widgets" IN_LIST libs OR "velquor_platform_ui" IN_LIST libs)
        list(APPEND headers <QWidget> <QDialog>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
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
    velquor_pch(${name})
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELQUOR_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
endfunction()
