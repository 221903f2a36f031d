# `make package`: one Debian package of the programs and their shared files, through CPack.
# Its run-time dependencies come from the binaries (dpkg-shlibdeps, package dpkg-dev).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orlenta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orlenta developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder calendar with a desktop clock and a tray icon")
set(CPACK_PACKAGE_DESCRIPTION
  "Orlenta is a reminder calendar that runs all the time: a small clock stays on\n"
  "the desktop and an icon in the tray, and when an event falls due a reminder\n"
  "pops up with its sound. Events are one-time or repeat daily, weekly, monthly\n"
  "or yearly, and belong to event types of the user's own. orlenta-cli lists,\n"
  "adds and deletes events from the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories 0755 whatever the umask of the person building.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(ORLENTA_PACKAGE_MAINTAINER "Orlenta developers <orlenta@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORLENTA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the program asks for by name ("Arial" and kin) resolve to metric-compatible ones; Qt's
# own translations give its standard buttons and dialogs the desktop's language too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
