# Builds a project against an installed copy of Mirelto, as another team
# would: configure with CMAKE_PREFIX_PATH, build, run what it built.
#
#   cmake -DBUILD_TREE=dir -DPREFIX=dir -P build_against_install.cmake
#       installs component dev of BUILD_TREE into a fresh PREFIX.
#   cmake -DSOURCE_DIR=dir -DBINARY_DIR=dir -DPREFIX=dir -DGENERATOR=name
#         -DCXX_COMPILER=path [-DCXX_FLAGS=flags] [-DLINKER_FLAGS=flags]
#         [-DDEFINES=NAME=value|...] [-DRUN=program|...]
#         [-DEXPECT_FAILURE=regex] -P build_against_install.cmake
#       configures SOURCE_DIR afresh in BINARY_DIR, builds it and runs each
#       RUN program, with its settings in BINARY_DIR/config; with
#       EXPECT_FAILURE, the configure must fail with output that matches it.

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(run_status ${status} PARENT_SCOPE)
    set(run_output "${output}" PARENT_SCOPE)
    if(NOT status EQUAL 0 AND NOT what STREQUAL "configure, expected to fail")
        message("${output}")
        message(FATAL_ERROR "${what} failed (${status})")
    endif()
endfunction()

if(DEFINED BUILD_TREE)
    file(REMOVE_RECURSE ${PREFIX})
    run("install" ${CMAKE_COMMAND} --install ${BUILD_TREE} --prefix ${PREFIX} --component dev)
    message("${run_output}")
    return()
endif()

file(REMOVE_RECURSE ${BINARY_DIR})
set(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Debug
    -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
if(DEFINES)
    string(REPLACE "|" ";" defines "${DEFINES}")
    foreach(define IN LISTS defines)
        list(APPEND configure "-D${define}")
    endforeach()
endif()

if(DEFINED EXPECT_FAILURE)
    run("configure, expected to fail" ${configure})
    if(run_status EQUAL 0)
        message(FATAL_ERROR "configure succeeded, expected to fail:\n${run_output}")
    endif()
    if(NOT run_output MATCHES "${EXPECT_FAILURE}")
        message(FATAL_ERROR "configure failed without \"${EXPECT_FAILURE}\":\n${run_output}")
    endif()
    message("configure failed as expected:\n${run_output}")
    return()
endif()

run("configure" ${configure})
message("${run_output}")
run("build" ${CMAKE_COMMAND} --build ${BINARY_DIR} --parallel 2)
if(RUN)
    # What the programs store (Qt's dialogs keep custom colours and file
    # history) stays in this fresh tree, away from other tests and the user.
    set(ENV{XDG_CONFIG_HOME} ${BINARY_DIR}/config)
    string(REPLACE "|" ";" programs "${RUN}")
    foreach(program IN LISTS programs)
        run("${program}" ${BINARY_DIR}/${program})
        message("${program}:\n${run_output}")
    endforeach()
endif()
