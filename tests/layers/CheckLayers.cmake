# cmake -DROOT=<tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
# Every #include "folder/..." of src/ must point down the layers: platform <- core <- registries <- catalog <-
# the rest <- app. The NF-e code and the SPED writer use QtCore and platform only: no core, no widgets.
# Prints one line per wrong include and fails when there is any.

# Folder -> the folders its code may include (its own always).
set(platform_base platform/sys)
set(allowed_platform/sys "")
set(allowed_platform/fiscal ${platform_base})
set(allowed_platform/dfessl ${platform_base})
set(allowed_platform/db ${platform_base})
set(allowed_platform/ui ${platform_base})
set(allowed_platform/report ${platform_base} platform/db platform/ui)
set(platform_all platform/sys platform/fiscal platform/dfessl platform/db platform/ui platform/report)
set(allowed_nfe platform/sys platform/fiscal platform/dfessl)
# The DANFE print: the NF-e component and the report engine.
set(allowed_nfe/danfe ${platform_all} nfe)
# The issuing base window: windows over the core and the NF-e component and print; it stores an issued note through
# the receipt's note store and picks products with the catalog's look-up.
set(allowed_nfe/issuing ${platform_all} core registries catalog receipt nfe nfe/danfe)
# The NF-e management windows: over the issuing base window.
set(allowed_nfe/gestao ${platform_all} core registries catalog receipt nfe nfe/danfe nfe/issuing)
set(allowed_sped/txt platform/sys platform/fiscal)
set(allowed_sped/efd platform/sys platform/fiscal sped/txt)
set(allowed_core ${platform_all})
set(allowed_registries ${platform_all} core)
set(allowed_catalog ${platform_all} core registries)
set(rest receipt pricing pos finance purchasing stock fiscal sales reports nfe sped)
# Goods receipt previews a supplier's note as a DANFE.
set(allowed_receipt ${platform_all} core registries catalog ${rest} nfe/danfe)
foreach(folder IN LISTS rest)
    if(NOT DEFINED allowed_${folder})
        set(allowed_${folder} ${platform_all} core registries catalog ${rest})
    endif()
endforeach()
set(allowed_app ${platform_all} core registries catalog ${rest} nfe/gestao nfe/issuing)
# Folders whose code runs without windows.
set(no_widgets platform/sys platform/fiscal platform/dfessl platform/db nfe sped/txt sped/efd)
# The most specific folder first.
set(folders platform/sys platform/fiscal platform/dfessl platform/db platform/ui platform/report sped/txt sped/efd nfe/danfe nfe/issuing nfe/gestao nfe core
    registries catalog ${rest} app)
set(widget_headers "^(QtWidgets/|QtPrintSupport/|Q(Widget|Dialog|MainWindow|Application|Label|LineEdit|PushButton|ToolButton|ComboBox|CheckBox|MessageBox|BoxLayout|VBoxLayout|HBoxLayout|GridLayout|FormLayout|AbstractItemView|TableView|TreeView|TreeWidget|HeaderView|Painter|Pixmap|Image|Printer|GroupBox|ScrollArea)$)")

function(folder_of relpath out)
    foreach(f IN LISTS folders)
        if(relpath MATCHES "^${f}/")
            set(${out} ${f} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
list(SORT files)
set(faults 0)
foreach(file IN LISTS files)
    folder_of(${file} from)
    if(from STREQUAL "")
        continue()
    endif()
    file(STRINGS ${ROOT}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
            folder_of(${header} to)
            if(NOT to STREQUAL "" AND NOT to STREQUAL from AND NOT to IN_LIST allowed_${from}
               AND NOT to MATCHES "^${from}/")
                message("src/${file}: includes ${header} (${from} may not use ${to})")
                math(EXPR faults "${faults} + 1")
            endif()
        elseif(from IN_LIST no_widgets AND header MATCHES "${widget_headers}")
            message("src/${file}: includes <${header}> (${from} runs without windows)")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()
if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
message("layers: every include points down")
