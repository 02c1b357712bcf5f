# Run by CPack once the package's files are staged: Debian keeps the programs
# of the games section in /usr/games, so the program moves there. It still
# finds its data as <prefix>/share/quellbane from /usr/games/quellbane.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT EXISTS "${staged}/usr/bin/quellbane")
  message(FATAL_ERROR "deb_games.cmake: no usr/bin/quellbane under ${staged}")
endif()
file(MAKE_DIRECTORY "${staged}/usr/games")
file(RENAME "${staged}/usr/bin/quellbane" "${staged}/usr/games/quellbane")
file(GLOB left "${staged}/usr/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/usr/bin")
endif()
