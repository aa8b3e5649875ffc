# Run by cpack on the staged tree of the Debian package before it is packed: Debian
# puts games' programs in /usr/games, keeps manual pages compressed and wants a
# changelog beside the copyright. The program still finds its data in ../share/blotrix.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/blotrix ${usr}/games/blotrix)
file(REMOVE_RECURSE ${usr}/bin)
set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${doc}/changelog @ONLY)
foreach(file ${usr}/share/man/man6/blotrix.6 ${doc}/changelog)
  # -n leaves the name and time out, so that the same tree packs to the same bytes.
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not compress ${file}")
  endif()
endforeach()
