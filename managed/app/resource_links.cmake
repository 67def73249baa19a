# A symbolic link in Contents/Resources that leads out of it, for the start page's link that the
# local-only policy must ignore. Made in the build tree, not kept in the source tree: a link to
# a system file has no place in version control.
set(KESTAVO_OUTSIDE_LINK_DIR ${CMAKE_BINARY_DIR}/app-resource-links)
file(MAKE_DIRECTORY ${KESTAVO_OUTSIDE_LINK_DIR})
file(CREATE_LINK /etc/passwd ${KESTAVO_OUTSIDE_LINK_DIR}/passwd-link.txt SYMBOLIC)
set_property(GLOBAL APPEND PROPERTY KESTAVO_APP_RESOURCES ${KESTAVO_OUTSIDE_LINK_DIR}/passwd-link.txt)
