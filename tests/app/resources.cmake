# Windows resources, checked on any host: the resource script is configured for
# the x86-64 target, compiled by MinGW's windres, and the compiled file is read
# back by tst_windowsresources.
find_program(MIRELTO_WINDRES NAMES x86_64-w64-mingw32-windres)

if(NOT MIRELTO_WINDRES)
    # scripts/test installs binutils-mingw-w64-x86-64; without it there is
    # nothing to compile the script with.
    add_test(NAME tst_windowsresources
             COMMAND ${CMAKE_COMMAND} -E echo "x86_64-w64-mingw32-windres not found: skipped")
    set_tests_properties(tst_windowsresources PROPERTIES SKIP_REGULAR_EXPRESSION "windres not found")
    return()
endif()

set(_winres_dir ${CMAKE_CURRENT_BINARY_DIR}/winres-amd64)
mirelto_configure_windows_resources(${_winres_dir} amd64)

# windres would look for a MinGW gcc to preprocess with; the host compiler
# does the same job.
add_test(NAME tst_windowsresources_compile
         COMMAND ${MIRELTO_WINDRES}
                 --preprocessor=${CMAKE_CXX_COMPILER}
                 --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
                 -O res -i mirelto.rc -o mirelto.res
         WORKING_DIRECTORY ${_winres_dir})
set_tests_properties(tst_windowsresources_compile PROPERTIES FIXTURES_SETUP mirelto_winres)

mirelto_add_qtest(tst_windowsresources SOURCES tst_windowsresources.cpp LIBS Mirelto::Runtime)
target_compile_definitions(tst_windowsresources PRIVATE
    MIRELTO_WINRES_FILE="${_winres_dir}/mirelto.res"
    MIRELTO_ICON_PNG_32="${PROJECT_SOURCE_DIR}/app/resources/icons/mirelto-32.png")
set_tests_properties(tst_windowsresources PROPERTIES FIXTURES_REQUIRED mirelto_winres)
