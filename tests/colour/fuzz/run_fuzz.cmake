# A short run of the fuzz target over the committed corpus:
#   cmake -DFUZZER=... -DCORPUS=... -DDICT=... -DWORK=... -DSECONDS=... -P run_fuzz.cmake
# What the run finds goes to WORK, emptied first, never into the corpus; a
# crashing input is kept there as crash-*.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found)
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -dict=${DICT}
            -artifact_prefix=${WORK}/ -print_final_stats=1
            ${WORK}/found ${CORPUS}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fuzz target failed (exit ${rc}); the input is in ${WORK}")
endif()
