# cmake -DROOT=<tree> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
# Every #include "folder/..." of src/ must follow the layer graph (docs/janelas.md, "Folder"): a folder's code uses
# only the folders its library links, directly or through another library. The build refuses such an include too
# (each library sees only the headers of what it links); this check also names the folders inside one library
# (sped/txt under sped/efd) and the widget headers that a QtCore-only folder must not include, and refuses a
# relative include ("../../app/Startup.h"): the compiler finds it beside the file, whatever the target links.
# Prints one line per wrong include and fails when there is any.

# Folder -> the folders its code may include (its own always). Every folder of src/ is listed.
set(allowed_platform/sys "")
set(allowed_platform/fiscal platform/sys)
set(allowed_platform/dfessl platform/sys)
set(allowed_platform/db platform/sys)
set(allowed_platform/ui platform/sys)
set(allowed_platform/report platform/sys platform/db platform/ui)
set(platform_all platform/sys platform/fiscal platform/dfessl platform/db platform/ui platform/report)
set(allowed_core platform/sys platform/fiscal platform/db platform/ui platform/report)
set(allowed_registries ${platform_all} core)
set(allowed_catalog ${platform_all} core registries)
set(base ${platform_all} core registries catalog)
# The NF-e library: QtCore and the platform's fiscal, certificate and system parts.
set(allowed_nfe platform/sys platform/fiscal platform/dfessl)
# The DANFE print: the NF-e library over the report engine.
set(allowed_danfe ${platform_all} nfe)
# Goods receipt reads a supplier's note and previews it as a DANFE.
set(allowed_receipt ${base} nfe danfe)
# The issuing windows store an issued note through the receipt's note store.
set(allowed_invoicing/issuing ${base} nfe danfe receipt)
set(allowed_invoicing/gestao ${base} nfe danfe receipt invoicing/issuing)
set(allowed_pricing ${base})
# The terminals read the NFC-e they issued.
set(allowed_pos ${platform_all} core registries nfe)
# The SPED writer: QtCore and platform only; the plain-text writer under both files' registers.
set(allowed_sped/txt platform/sys platform/fiscal)
set(allowed_sped/efd platform/sys platform/fiscal sped/txt)
set(allowed_sped/epc platform/sys platform/fiscal sped/txt)
# The SPED month runs: the notes read from the database and the NF-e files, the registers filled and written; the
# windows hand them the session.
set(allowed_sped/execucao platform/sys platform/fiscal platform/db nfe sped/txt sped/efd sped/epc)
# The SPED generation windows call the runs and read the received and issued notes.
set(allowed_sped/geracao ${base} nfe danfe receipt sped/txt sped/efd sped/epc sped/execucao)
# Payables read the received notes' instalments and the terminals' blocks.
set(allowed_finance ${base} nfe danfe receipt pos)
# Purchase orders feed the goods receipt.
set(allowed_purchasing ${base} nfe danfe receipt)
set(allowed_stock ${base})
# The fiscal reports stand on the management reports' base.
set(allowed_fiscal ${base} reports)
set(allowed_sales ${base})
set(allowed_reports ${base})
set(allowed_app ${base} nfe danfe receipt invoicing/issuing invoicing/gestao pricing pos sped/txt sped/efd sped/epc
    sped/execucao sped/geracao finance purchasing stock fiscal sales reports)
# Folders whose code runs without windows.
set(no_widgets platform/sys platform/fiscal platform/dfessl platform/db nfe sped/txt sped/efd sped/epc
    sped/execucao)
# The most specific folder first.
set(folders platform/sys platform/fiscal platform/dfessl platform/db platform/ui platform/report sped/txt sped/efd
    sped/epc sped/execucao sped/geracao invoicing/issuing invoicing/gestao core registries catalog nfe danfe receipt pricing pos
    finance purchasing stock fiscal sales reports app)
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
        message("src/${file}: its folder has no line in tests/layers/CheckLayers.cmake")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(STRINGS ${ROOT}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
        # "../x.h" is found beside the including file, past the include folders that the build limits
        if(header MATCHES "(^|/)\\.\\.(/|$)")
            message("src/${file}: includes ${header} (a relative include leaves its folder: name it from src/)")
            math(EXPR faults "${faults} + 1")
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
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

# The windows' kit (core/janelas: the window roots, their messages and controls) stands below the rest of core: it
# may use the data modules and general functions, never a core header above it. A header is above the kit when it
# includes the kit, directly or through another header above it, or when one of its units does (X.cpp or X_*.cpp
# beside X.h): what the kit would reach through it includes the kit back.
set(kit core/janelas)
set(core_files "")
foreach(file IN LISTS files)
    if(file MATCHES "^core/" AND NOT file MATCHES "^${kit}/")
        list(APPEND core_files ${file})
        file(STRINGS ${ROOT}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/")
        set(uses_${file} "")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
            list(APPEND uses_${file} ${header})
        endforeach()
    endif()
endforeach()
set(above "")
set(grew TRUE)
while(grew)
    set(grew FALSE)
    foreach(header IN LISTS core_files)
        if(NOT header MATCHES "\\.h$" OR header IN_LIST above)
            continue()
        endif()
        string(REGEX REPLACE "\\.h$" "" stem "${header}")
        foreach(unit IN LISTS core_files)
            if(NOT unit STREQUAL header AND NOT unit STREQUAL "${stem}.cpp" AND NOT unit MATCHES "^${stem}_[^/]*\\.cpp$")
                continue()
            endif()
            foreach(used IN LISTS uses_${unit})
                if(used MATCHES "^${kit}/" OR used IN_LIST above)
                    list(APPEND above ${header})
                    set(grew TRUE)
                    break()
                endif()
            endforeach()
            if(header IN_LIST above)
                break()
            endif()
        endforeach()
    endforeach()
endwhile()
foreach(file IN LISTS files)
    if(NOT file MATCHES "^${kit}/")
        continue()
    endif()
    file(STRINGS ${ROOT}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
        if(header IN_LIST above)
            message("src/${file}: includes ${header} (${kit} stands below the rest of core: ${header} reaches ${kit})")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "${faults} include(s) against the layers")
endif()
message("layers: every include points down")
