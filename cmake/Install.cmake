# Installs the header, the library, a CMake package and a pkg-config file. The installed tree refers
# to itself by relative paths, so it can be moved.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(FILES include/kvtr.h TYPE INCLUDE)
install(TARGETS kvtr EXPORT kvtr INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kvtr)
install(EXPORT kvtr NAMESPACE kvtr:: FILE kvtrConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(kvtrConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kvtrConfigVersion.cmake DESTINATION ${package_dir})

cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_INCLUDEDIR
    BASE_DIRECTORY ${CMAKE_INSTALL_FULL_LIBDIR} OUTPUT_VARIABLE include_from_lib)
configure_file(cmake/kvtr.pc.in kvtr.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kvtr.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
