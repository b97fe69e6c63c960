# The Debian package: cpack -G DEB in the build directory makes quillon_VERSION_ARCH.deb
# from what "cmake --install" installs, under /usr. SDL2 is a recommendation only:
# the program loads its window module, and SDL2 with it, when a window is opened.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quillon developers")
set(CPACK_PACKAGE_CONTACT "Quillon developers <quillon@example.org>" CACHE STRING
  "Maintainer of the Debian package (name <address>)")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive editor for bit-mapped character fonts")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillon edits the bit-mapped fonts of text consoles and printers: it loads\n"
  "and saves font files through configurations that describe their formats\n"
  "(PSF, BDF, raw bitmaps and more ship with it), and shows each character on a\n"
  "design screen to be drawn dot by dot. It runs in a terminal, in a window, or\n"
  "headless from key scripts.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# What the program itself needs (the C++ runtime for the window module: the program
# links its own in); the window module's SDL2 is only recommended, so these are
# listed rather than found by dpkg-shlibdeps, which would make SDL2 a dependency.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.34), libgcc-s1, libstdc++6 (>= 12), libncursesw6 (>= 6), libtinfo6 (>= 6), libpng16-16 (>= 1.6), zlib1g (>= 1:1.2), libfreetype6 (>= 2.12)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0 (>= 2.0.16), console-setup-linux")
# Debian wants the man page and the changelog compressed, and a copyright file; the
# plain install keeps its uncompressed man page, so this is done on the staged tree.
set(QUILLON_PACKAGE_CHANGELOG_DATE "Tue, 22 Dec 2026 00:00:00 +0000")
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian_staging.cmake.in
  ${CMAKE_BINARY_DIR}/debian_staging.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/debian_staging.cmake)
include(CPack)
