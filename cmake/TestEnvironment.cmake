# Every test of this tree starts from the same clean environment, whatever
# the machine or session ctest is started from: a desktop's variables (its
# display, bus, platform theme, session type, language, input method, Qt and
# GTK settings) never reach a test, nor do the user's files. ctest reads the
# script written here before it starts any test, so the tests inherit what it
# leaves; each test's own ENVIRONMENT still comes on top.
#
# What is kept is listed; everything else is dropped. HOME and the XDG
# folders point into this tree, emptied by each ctest run that has the tree
# to itself; fontconfig sees only the DejaVu faces the build needs, not the
# fonts a desktop adds or that change what "sans-serif" means; the language
# is C.UTF-8 unless a test chooses its own.

# The variables and folders are those of a Linux desktop.
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(_test_home ${CMAKE_BINARY_DIR}/test-home)
find_path(MIRELTO_DEJAVU_DIR DejaVuSans.ttf
    PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
    NO_DEFAULT_PATH DOC "The DejaVu faces the tests' fontconfig sees")
if(MIRELTO_DEJAVU_DIR)
    set(_test_fonts ${CMAKE_BINARY_DIR}/test-fonts.conf)
    file(WRITE ${_test_fonts} "\
<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<fontconfig>
  <dir>${MIRELTO_DEJAVU_DIR}</dir>
  <cachedir>${_test_home}/cache/fontconfig</cachedir>
  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>
</fontconfig>
")
    set(_fonts_line "set(ENV{FONTCONFIG_FILE} \"${_test_fonts}\")")
else()
    message(WARNING "DejaVuSans.ttf not found (Debian: fonts-dejavu-core); the tests see the machine's fonts")
    set(_fonts_line "")
endif()

set(_test_env ${CMAKE_BINARY_DIR}/test-environment.cmake)
file(WRITE ${_test_env} "\
# Written by cmake/TestEnvironment.cmake.
cmake_policy(VERSION 3.25)
set(_keep PATH LD_LIBRARY_PATH TMPDIR ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS)
execute_process(COMMAND \"${CMAKE_COMMAND}\" -E environment OUTPUT_VARIABLE _env)
string(REGEX MATCHALL \"(^|\\n)[A-Za-z_][A-Za-z0-9_]*=\" _names \"\${_env}\")
foreach(_name IN LISTS _names)
    string(REGEX REPLACE \"^\\n?(.*)=\$\" \"\\\\1\" _name \"\${_name}\")
    if(NOT _name IN_LIST _keep AND NOT _name MATCHES \"^(MIRELTO|CTEST)_\")
        unset(ENV{\${_name}})
    endif()
endforeach()

# A second ctest in this tree while one runs shares the folders as they are.
file(LOCK \"${_test_home}.lock\" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE _alone)
if(_alone STREQUAL \"0\")
    file(REMOVE_RECURSE \"${_test_home}\")
endif()
foreach(_dir home config data cache state runtime)
    file(MAKE_DIRECTORY \"${_test_home}/\${_dir}\")
endforeach()
file(CHMOD \"${_test_home}/runtime\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} \"${_test_home}/home\")
set(ENV{XDG_CONFIG_HOME} \"${_test_home}/config\")
set(ENV{XDG_DATA_HOME} \"${_test_home}/data\")
set(ENV{XDG_CACHE_HOME} \"${_test_home}/cache\")
set(ENV{XDG_STATE_HOME} \"${_test_home}/state\")
set(ENV{XDG_RUNTIME_DIR} \"${_test_home}/runtime\")
set(ENV{LANG} C.UTF-8)
# GTK, when a test loads Qt's GTK theme: no accessibility bridge, no dconf
# or gvfs to start on a bus.
set(ENV{NO_AT_BRIDGE} 1)
set(ENV{GSETTINGS_BACKEND} memory)
set(ENV{GIO_USE_VFS} local)
${_fonts_line}
")
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${_test_env})
