# The Debian package, built by `make deb` as sumcraft1_VERSION_ARCH.deb in the source folder.
# It holds what `make install` puts in place. Configure with the prefix /usr: the program looks
# for its delivered files in the data folder of the prefix it was built with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sumcraft1)
set(CPACK_PACKAGE_VENDOR "The SUM-CRAFT 1 developers")
# The project has no mailing address of its own: the reserved .invalid domain says so rather than
# pretend one. Whoever packages the program for a distribution names themselves here.
set(SUMCRAFT_PACKAGE_MAINTAINER "The SUM-CRAFT 1 developers <sumcraft1@invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${SUMCRAFT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUMCRAFT_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "printed arithmetic worksheets in whole numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "SUM-CRAFT 1 is a full-screen text-mode program for an 80x25 terminal that
makes arithmetic worksheets for the classroom or the kitchen table: addition,
subtraction, multiplication, long division and a variety mix, each with an
answer page on request, printed or written into a text file. It keeps saved
worksheet settings, page headers and printer codes in small data files in the
current directory.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time packages of scripts/ensure_packages.sh (the terminal library; cairo, fontconfig,
# FreeType, the fonts of the two page designs, CUPS and libpaper for the print back ends, the HTTP
# library of the browser's server), and
# from dpkg-shlibdeps the libraries the program links with the versions it needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libncursesw6, libcairo2, libfontconfig1, libfreetype6, fonts-dejavu-core, fonts-sil-andika, libcups2, libpaper1, libcpp-httplib0.11")

include(CPack)
