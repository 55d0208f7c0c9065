# cmake -DPREFIX=<dev install> -DNM=<nm> -P no_program_settings.cmake
#
# The libraries component dev installs carry the generic settings store and
# nothing of the program's own settings: no key, no check of a key's value,
# no owner of them (those are settings/'s, which the program alone links).
file(GLOB_RECURSE _libraries "${PREFIX}/*.a" "${PREFIX}/*.so")
if(NOT _libraries)
    message(FATAL_ERROR "no library installed under ${PREFIX}")
endif()
set(_forbidden "ValoresGravados|Configuracao|Chave::|Recentes|Runtime::[A-Za-z]*RecentColor|Runtime::[A-Za-z]*CustomColor|Personalizadas|PickZoom|PickSample|ProgramKey|StoredValue[^R]|StoredColorText|ZoomCaptura|AmostraCaptura|CorDeFundo|SempreVisivel")
set(_store_found FALSE)
foreach(_library IN LISTS _libraries)
    execute_process(COMMAND ${NM} -C --defined-only ${_library}
                    OUTPUT_VARIABLE _symbols RESULT_VARIABLE _status ERROR_QUIET)
    if(NOT _status EQUAL 0)
        message(FATAL_ERROR "${NM} could not read ${_library}")
    endif()
    if(_symbols MATCHES "${_forbidden}")
        string(REGEX MATCHALL "[^\n]*(${_forbidden})[^\n]*" _found "${_symbols}")
        list(JOIN _found "\n" _found)
        message(FATAL_ERROR "${_library} carries the program's settings:\n${_found}")
    endif()
    if(_symbols MATCHES "Runtime::SaveSettings")
        set(_store_found TRUE)
    endif()
endforeach()
# What nm reads is what the check looks at: the store itself is there.
if(NOT _store_found)
    message(FATAL_ERROR "no installed library carries Runtime::SaveSettings")
endif()
