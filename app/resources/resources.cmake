# Windows resources: the manifest and the version record, compiled into the
# executable. The manifest names the processor of the build's own target.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "ARM64|aarch64")
        set(MIRELTO_MANIFEST_ARCH arm64)
    else()
        set(MIRELTO_MANIFEST_ARCH amd64)
    endif()
else()
    set(MIRELTO_MANIFEST_ARCH x86)
endif()

# Configures the manifest and resource script for one architecture into DIR.
function(mirelto_configure_windows_resources dir arch)
    set(MIRELTO_MANIFEST_ARCH ${arch})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mirelto.manifest.in ${dir}/mirelto.manifest @ONLY)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mirelto.rc.in ${dir}/mirelto.rc @ONLY)
    file(COPY ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mirelto.ico DESTINATION ${dir})
endfunction()

if(WIN32)
    set(_res_dir ${CMAKE_CURRENT_BINARY_DIR}/winres)
    mirelto_configure_windows_resources(${_res_dir} ${MIRELTO_MANIFEST_ARCH})
    target_sources(mirelto PRIVATE ${_res_dir}/mirelto.rc)
    # The manifest comes from the resource script, not from the linker.
    if(MSVC)
        target_link_options(mirelto PRIVATE /MANIFEST:NO)
    endif()
endif()
