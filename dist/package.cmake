# make deb: a Debian binary package of what make install puts in place, under /usr.
# The runtime libraries it depends on are found by dpkg-shlibdeps from the programs
# themselves; deb_docs.cmake moves the two commands to /usr/games, where Debian
# keeps games, adds the package's own documents and compresses the manual pages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brumo2)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Brumo 2 developers <developers@brumogame.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding puzzle game with a level editor")
set(CPACK_PACKAGE_DESCRIPTION [[
Brumo never steps: a direction key sets him sliding over the board until an
edge or a closed side stops him. He takes every key on his way; when the last
key is taken, the gates open. Switches turn the pipes of their colour, and
spinpipes turn by themselves.
The game has two courses played against the clock, eleven levels and the twelve
harder levels of The Wildwood, each with its five best times; a level editor and
courses of your own; the best runs kept, to be watched again exactly as they
were played; a colour assist that marks the switches and pipes by shape; and a
tool that solves levels and checks runs. It draws a picture of 640 x 480 pixels
in 256 colours, fullscreen or in a window, and is played with the keyboard or a
gamepad.]])
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

# The changelog's date in the form Debian's changelogs use.
execute_process(COMMAND date -u -R -d "${BRUMO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE BRUMO_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/deb/changelog @ONLY)
configure_file(copyright ${CMAKE_CURRENT_BINARY_DIR}/deb/copyright COPYONLY)
set(CPACK_BRUMO_DEB_DOCS ${CMAKE_CURRENT_BINARY_DIR}/deb)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/deb_docs.cmake)

include(CPack)
