# CPack settings of the Debian package `maplewick` (make package, or cpack -G DEB in a build folder).
# The library dependencies (Qt, libjpeg, the C++ runtime) come from dpkg-shlibdeps over the installed
# binaries; the desktop, icon and MIME caches are refreshed by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maplewick)
set(CPACK_PACKAGE_VENDOR Orvalen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MAPLEWICK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal diary with health and weather readings")
set(CPACK_PACKAGE_DESCRIPTION
  "Maplewick keeps one diary file with one entry per calendar day: timed tasks, conversations and \
shopping trips, the meals, health readings taken in the morning, at lunch and in the evening, the day's \
weather, free texts and one picture. It charts health and weather readings, exports a month as a text \
report or a CSV file, imports tasks from CSV, and keeps a dated backup at every save.\n\
The package holds Maplewick, Maplewick Classic (the first edition, with a smaller day) and \
maplewick-tool, a command-line companion that dumps, converts and exports diaries.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MAPLEWICK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool bar images come from the desktop icon theme; Adwaita is the one the program falls back on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "adwaita-icon-theme")

include(CPack)
