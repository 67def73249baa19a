# Copies a file or a directory (with its name) into a directory; run at build time, so that the
# item may itself be made during the build.
#   cmake -DITEM=<file or directory> -DDESTINATION=<directory> -P copy_into.cmake
if(NOT EXISTS "${ITEM}")
  message(FATAL_ERROR "resource '${ITEM}' does not exist")
endif()
file(COPY "${ITEM}" DESTINATION "${DESTINATION}")
