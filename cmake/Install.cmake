# Installs the header, the library, a CMake package and a pkg-config file. The installed tree refers
# to itself by relative paths, so it can be moved.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(FILES include/kvtr.h TYPE INCLUDE)
install(TARGETS kvtr EXPORT kvtr INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
    # The exports with their ordinals, from which other linkers make an import library.
    install(FILES $<TARGET_PROPERTY:kvtr,KVTR_DEF_FILE> DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kvtr)
install(EXPORT kvtr NAMESPACE kvtr:: FILE kvtrConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(kvtrConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kvtrConfigVersion.cmake DESTINATION ${package_dir})

set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
cmake_path(ABSOLUTE_PATH pc_dir BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE pc_full_dir)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY ${pc_full_dir}
    OUTPUT_VARIABLE prefix_from_pc)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_LIBDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    OUTPUT_VARIABLE lib_from_prefix)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_INCLUDEDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}
    OUTPUT_VARIABLE include_from_prefix)
configure_file(cmake/kvtr.pc.in kvtr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kvtr.pc DESTINATION ${pc_dir})
