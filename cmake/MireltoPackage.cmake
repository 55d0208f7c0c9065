# The CMake package "Mirelto", installed with component dev: the dialog
# library (Mirelto::Dialogs) and the runtime it needs (Mirelto::Runtime),
# whose install rules live beside the targets (dialogs/, app/).
#
#   find_package(Mirelto 1.0 REQUIRED COMPONENTS Dialogs)
#   target_link_libraries(app PRIVATE Mirelto::Dialogs)
include(CMakePackageConfigHelpers)

set(MIRELTO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Mirelto)

install(EXPORT MireltoTargets
        NAMESPACE Mirelto::
        FILE MireltoTargets.cmake
        DESTINATION ${MIRELTO_PACKAGE_DIR}
        COMPONENT dev)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/MireltoConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/MireltoConfig.cmake
                              INSTALL_DESTINATION ${MIRELTO_PACKAGE_DIR}
                              NO_SET_AND_CHECK_MACRO)
# 1.x callers keep working with any 1.y; 2.0 may break them.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/MireltoConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/MireltoConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/MireltoConfigVersion.cmake
        DESTINATION ${MIRELTO_PACKAGE_DIR}
        COMPONENT dev)
