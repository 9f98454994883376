# Run by CPack on the files it is about to package (CPACK_PRE_BUILD_SCRIPTS), for
# what Debian asks of a game's package: the commands in usr/games instead of
# usr/bin (the launcher finds the game and the data file from either, both lie one
# folder below usr), the package's copyright and changelog in usr/share/doc/brumo2,
# and the changelog and the manual pages compressed. gzip -n keeps no name or time
# in the file, so the same build gives the same package.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(RENAME "${usr}/bin" "${usr}/games")
if(NOT IS_DIRECTORY "${usr}/share/man/man6")
  message(FATAL_ERROR "no manual pages in ${usr}/share/man/man6")
endif()
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(COPY "${CPACK_BRUMO_DEB_DOCS}/copyright" "${CPACK_BRUMO_DEB_DOCS}/changelog" DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(GLOB pages "${usr}/share/man/man6/*.6")
foreach(file "${doc}/changelog" ${pages})
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
