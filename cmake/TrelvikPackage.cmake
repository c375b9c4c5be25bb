# The Debian package: "cmake --build <build> --target package" makes trelvik_<version>_<arch>.deb from what
# "cmake --install" installs, with /usr as its prefix. The version is the project's VERSION, the same that the
# program shows in "About" and compares in the version check.
set(TRELVIK_MAINTAINER "Trelvik developers <trelvik@example.org>")
set(TRELVIK_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/trelvik")

# The package's copyright file and its changelog, compressed as Debian keeps them (gzip -9n: no name, no time).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${TRELVIK_DOC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
find_program(TRELVIK_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${TRELVIK_GZIP} -9nf -k ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(trelvik_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TRELVIK_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trelvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Trelvik developers")
set(CPACK_PACKAGE_CONTACT "${TRELVIK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion of a kart lap timer with a data logger")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Trelvik downloads the memory of a kart lap timer over its FTDI USB chip,
keeps each download as a lap file set (the laps and the memories of the
g-force, power-valve, lambda and infrared sensors) and shows the laps of up
to three drivers in graphs, lap-time tables, statistics charts and on the
track map. It keeps kart setup sheets, drivers, tracks and screen layouts,
and prints reports.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps (Qt's SVG library draws the command and window pictures,
# which are built into the program).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The maintainer scripts reload the udev rules when the package comes and goes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_SOURCE_DIR}/packaging/debian/postinst ${CMAKE_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
