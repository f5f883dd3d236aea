# Installing both libraries, their headers, the store tool and a CMake package
# config, and making a Debian package of them.
include(CMakePackageConfigHelpers)

set(VELLMARK_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vellmark)

install(TARGETS Vellmark VellmarkRuntime EXPORT VellmarkTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The store tool, for administrators: bin/vellmark-store.
install(TARGETS vellmark-store RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES
    ${PROJECT_SOURCE_DIR}/include/vellmark/GetDllForm.h
    ${PROJECT_SOURCE_DIR}/include/vellmark/Runtime.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vellmark)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sql/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vellmark/sql)
install(EXPORT VellmarkTargets NAMESPACE Vellmark:: DESTINATION ${VELLMARK_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VellmarkConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VellmarkConfig.cmake
    INSTALL_DESTINATION ${VELLMARK_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VellmarkConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VellmarkConfig.cmake ${PROJECT_BINARY_DIR}/VellmarkConfigVersion.cmake
    DESTINATION ${VELLMARK_CMAKE_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellmark)
set(CPACK_PACKAGE_VENDOR Vellmark)
set(CPACK_PACKAGE_CONTACT "Vellmark developers <vellmark@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "End-user form and grid designer for Qt business applications")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6sql6 (>= 6.4), qt6-base-dev (>= 6.4)")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-odbc")
include(CPack)
