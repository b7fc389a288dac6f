# cmake -DROOT=<tree> -P CheckLimites.cmake
# No edit of the program carries QLineEdit's own length limit (->setMaxLength / .setMaxLength on the edit): it cuts
# a text set by code as well as a typed one. A field's limit is TFormBase::setMaxLength (typing and pasting only)
# or TFormBase::setSavedColumn. Lists each place that sets it, and fails when there is one.
file(GLOB_RECURSE fontes RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
list(SORT fontes)
set(achados 0)
foreach(f IN LISTS fontes)
    file(STRINGS ${ROOT}/${f} linhas REGEX "(->|\\.)setMaxLength\\(")
    foreach(l IN LISTS linhas)
        message("${f}: ${l}")
        math(EXPR achados "${achados} + 1")
    endforeach()
endforeach()
list(LENGTH fontes n)
message("${n} source files, ${achados} native length limit(s)")
if(achados GREATER 0)
    message(FATAL_ERROR "${achados} edit(s) with QLineEdit's own length limit")
endif()
