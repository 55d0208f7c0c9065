# Windows resources: the icon, the manifest and the version record, compiled
# into the executable. The manifest names the processor of the build's own
# target, since a manifest for another processor keeps the program from loading.
#
# mirelto.ico holds one 32x32 image in 256 colours, made from
# icons/mirelto-32.png by scripts/render-icons.

# MSVC names the target processor in the compiler's architecture id, which
# also covers cross builds; elsewhere the target system's processor does, and
# the pointer size tells a 32-bit build on a 64-bit host.
if(CMAKE_CXX_COMPILER_ARCHITECTURE_ID)
    string(TOLOWER "${CMAKE_CXX_COMPILER_ARCHITECTURE_ID}" _mirelto_arch)
else()
    string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" _mirelto_arch)
endif()
if(_mirelto_arch MATCHES "arm64|aarch64")
    set(MIRELTO_MANIFEST_ARCH arm64)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(MIRELTO_MANIFEST_ARCH x86)
else()
    set(MIRELTO_MANIFEST_ARCH amd64)
endif()

# Configures the resource script, the manifest for ARCH (amd64, x86 or arm64)
# and the icon into DIR. Reruns CMake when any of the three sources changes.
function(mirelto_configure_windows_resources dir arch)
    set(MIRELTO_MANIFEST_ARCH ${arch})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mirelto.manifest.in ${dir}/mirelto.manifest @ONLY)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mirelto.rc.in ${dir}/mirelto.rc @ONLY)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mirelto.ico ${dir}/mirelto.ico COPYONLY)
endfunction()

if(WIN32)
    set(_res_dir ${CMAKE_CURRENT_BINARY_DIR}/winres)
    mirelto_configure_windows_resources(${_res_dir} ${MIRELTO_MANIFEST_ARCH})
    target_sources(mirelto PRIVATE ${_res_dir}/mirelto.rc)
    # The resource compiler does not track the files the script pulls in.
    set_source_files_properties(${_res_dir}/mirelto.rc PROPERTIES
        OBJECT_DEPENDS "${_res_dir}/mirelto.manifest;${_res_dir}/mirelto.ico")
    # The manifest comes from the resource script, not from the linker.
    if(MSVC)
        target_link_options(mirelto PRIVATE /MANIFEST:NO)
    endif()
endif()
