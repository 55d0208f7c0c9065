# The dialog library as other projects get it (label "install"): component
# dev installed into a fresh prefix, then projects of their kind built
# against that prefix alone. In a sanitizer tree the installed libraries
# carry the sanitizers, so the projects are built with them too.
set(_package_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
set(_prefix ${_package_dir}/prefix)
set(_driver ${CMAKE_CURRENT_SOURCE_DIR}/build_against_install.cmake)

set(_cxx_flags "")
set(_linker_flags "")
if(MIRELTO_SANITIZE)
    list(JOIN MIRELTO_SANITIZE_COMPILE_FLAGS " " _cxx_flags)
    list(JOIN MIRELTO_SANITIZE_LINK_FLAGS " " _linker_flags)
endif()
set(_project_args
    -DPREFIX=${_prefix}
    -DGENERATOR=${CMAKE_GENERATOR}
    -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
    "-DCXX_FLAGS=${_cxx_flags}"
    "-DLINKER_FLAGS=${_linker_flags}")

add_test(NAME dialogs_package_install
         COMMAND ${CMAKE_COMMAND} -DBUILD_TREE=${CMAKE_BINARY_DIR} -DPREFIX=${_prefix} -P ${_driver})
set_tests_properties(dialogs_package_install PROPERTIES
    FIXTURES_SETUP mirelto_dev_package LABELS install)

# The installed libraries know no key of the program's settings.
add_test(NAME dialogs_package_no_program_settings
         COMMAND ${CMAKE_COMMAND} -DPREFIX=${_prefix} -DNM=${CMAKE_NM}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/no_program_settings.cmake)
set_tests_properties(dialogs_package_no_program_settings PROPERTIES
    FIXTURES_REQUIRED mirelto_dev_package LABELS install)

# The example in docs/commondialog.md and a program that calls every method, run offscreen.
add_test(NAME dialogs_package_consumer
         COMMAND ${CMAKE_COMMAND} ${_project_args}
                 -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/consumer
                 -DBINARY_DIR=${_package_dir}/consumer
                 "-DRUN=hello|every_method"
                 -P ${_driver})
set_tests_properties(dialogs_package_consumer PROPERTIES
    FIXTURES_REQUIRED mirelto_dev_package LABELS install TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

# find_package() as callers may write it, and as they must not.
function(mirelto_add_package_find_test name find_args expect_found)
    add_test(NAME dialogs_package_find_${name}
             COMMAND ${CMAKE_COMMAND} ${_project_args}
                     -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/package_find
                     -DBINARY_DIR=${_package_dir}/find_${name}
                     "-DDEFINES=FIND_ARGS=${find_args}|EXPECT_FOUND=${expect_found}"
                     ${ARGN}
                     -P ${_driver})
    set_tests_properties(dialogs_package_find_${name} PROPERTIES
        FIXTURES_REQUIRED mirelto_dev_package LABELS install)
endfunction()
mirelto_add_package_find_test(dialogs "1.0 REQUIRED COMPONENTS Dialogs" TRUE)
mirelto_add_package_find_test(without_components "1 REQUIRED" TRUE)
mirelto_add_package_find_test(optional_unknown_component
    "1.0 COMPONENTS Dialogs OPTIONAL_COMPONENTS Printing" TRUE)
mirelto_add_package_find_test(unknown_component "1.0 COMPONENTS Dialogs Printing" FALSE)
mirelto_add_package_find_test(unknown_component_required "1.0 REQUIRED COMPONENTS Printing" FALSE
    "-DEXPECT_FAILURE=no[^\"]*component[^\"]*\"Printing\"")
mirelto_add_package_find_test(next_major_version "2.0 COMPONENTS Dialogs" FALSE)
mirelto_add_package_find_test(newer_minor_version "1.1 COMPONENTS Dialogs" FALSE)

# The public headers after every name that mingw-w64's commdlg.h, cderr.h,
# wingdi.h and winuser.h define as a macro, read from the installed files.
find_path(MIRELTO_MINGW_INCLUDE_DIR commdlg.h
          PATHS /usr/x86_64-w64-mingw32/include /usr/share/mingw-w64/include NO_DEFAULT_PATH)
if(MIRELTO_MINGW_INCLUDE_DIR)
    add_test(NAME dialogs_package_public_headers
             COMMAND ${CMAKE_COMMAND} ${_project_args}
                     -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}/public_headers
                     -DBINARY_DIR=${_package_dir}/public_headers
                     -DDEFINES=MINGW_INCLUDE_DIR=${MIRELTO_MINGW_INCLUDE_DIR}
                     -P ${_driver})
    set_tests_properties(dialogs_package_public_headers PROPERTIES
        FIXTURES_REQUIRED mirelto_dev_package LABELS install)
else()
    # scripts/test installs mingw-w64-x86-64-dev; without it there are no
    # platform headers to read the names from.
    add_test(NAME dialogs_package_public_headers
             COMMAND ${CMAKE_COMMAND} -E echo "mingw-w64's commdlg.h not found: skipped")
    set_tests_properties(dialogs_package_public_headers PROPERTIES
        SKIP_REGULAR_EXPRESSION "commdlg.h not found" LABELS install)
endif()
