# Debian packages made by CPack from the build tree, one for each install
# component that has files:
#     cpack --config build/CPackConfig.cmake -G DEB
#   mirelto      component "mirelto": the program, its menu entry, icons,
#                metainfo and manual page
#   mirelto-dev  component "dev": CommonDialog's headers, static libraries and
#                CMake package
if(NOT (UNIX AND NOT APPLE))
    return()
endif()

set(CPACK_PACKAGE_NAME mirelto)
set(CPACK_PACKAGE_VENDOR ${MIRELTO_COMPANY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MIRELTO_COMPANY} <mirelto@cromalux.com.br>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://cromalux.com.br/mirelto/")
# CPack puts this one summary above every package's description unless it is
# CPack's own default; each description below opens with its own summary.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_GENERATOR DEB)
# A package made from a Debug tree is as small as one from a Release tree.
set(CPACK_STRIP_FILES ON)

# Only components that some install rule has filled: an empty component
# would make an empty package.
get_cmake_property(_mirelto_components COMPONENTS)
set(CPACK_COMPONENTS_ALL)
foreach(_component IN ITEMS mirelto dev)
    if(_component IN_LIST _mirelto_components)
        list(APPEND CPACK_COMPONENTS_ALL ${_component})
    endif()
endforeach()
set(MIRELTO_PACKAGE_COMPONENTS ${CPACK_COMPONENTS_ALL})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CPACK_PACKAGE_HOMEPAGE_URL})
# The libraries the binaries load, with their versions, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_MIRELTO_PACKAGE_NAME mirelto)
set(CPACK_DEBIAN_MIRELTO_PACKAGE_SECTION graphics)
# What the program loads without linking it: Qt's Brazilian Portuguese texts
# for its own buttons and dialogs. Debian 12's libqt6gui6 carries the xcb
# platform plugin, and its fontconfig brings a font. A Wayland session can
# run the program through XWayland, so Qt's Wayland plugin is only advised.
set(CPACK_DEBIAN_MIRELTO_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_MIRELTO_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_MIRELTO_DESCRIPTION "Colour converter: decimal, hexadecimal and RGB
Mirelto holds one colour and shows it, always in step, as a swatch, as a
decimal colour number, as hexadecimal text and as red, green and blue
components with a slider each. Type in any of them, drag a slider or pick
from the colour chooser, and the others follow. It can keep its window above
the others and copy the decimal value on every change. On the command line it
converts one colour, or a whole list from standard input, without a window.
.
The program's texts are in Brazilian Portuguese.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME mirelto-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The CMake package finds Qt's Widgets and PrintSupport through find_dependency.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Mirelto's CommonDialog class for other programs
CommonDialog is a class around the common dialogs (colour, open and save
file, font, print and page setup) on Qt 6. This package holds its headers,
its static libraries and a CMake package:
find_package(Mirelto COMPONENTS Dialogs) gives the target Mirelto::Dialogs.")

# The source package leaves out the version control and the build trees.
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
