# Read by cpack: a package whose binary looks for its data elsewhere than
# where the package puts it would install a game that cannot start.
if(CPACK_GENERATOR STREQUAL "DEB" AND
   NOT CPACK_SNACKIT_DATADIR STREQUAL "${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SNACKIT_DATADIR_REL}")
  message(FATAL_ERROR
    "snackit was configured to look for its data in ${CPACK_SNACKIT_DATADIR}, but the package "
    "installs it to ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SNACKIT_DATADIR_REL}: configure the "
    "build with -DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} before running cpack.")
endif()
