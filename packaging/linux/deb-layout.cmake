# Run by CPack on the staged install before it makes each package. The .deb follows Debian's layout for
# games: the binary goes to /usr/games (the data path from it, ../share/shadowroll, stays the same, and the
# menu entry follows it), and the fonts become relative links to the same files of the font packages it
# depends on, as Debian asks of packages that use packaged fonts. The .tar.gz keeps bin/ and its own copies,
# so that it runs wherever it is unpacked.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
# Both packages: the binary is already stripped; the compiler's notes go too, as Debian's own tools do.
execute_process(COMMAND ${CPACK_SHADOWROLL_STRIP} --remove-section=.comment --remove-section=.note
  ${usr}/bin/shadowroll COMMAND_ERROR_IS_FATAL ANY)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/shadowroll ${usr}/games/shadowroll)
file(GLOB left ${usr}/bin/*)
if(left)
  message(FATAL_ERROR "usr/bin holds more than the game: ${left}")
endif()
file(REMOVE_RECURSE ${usr}/bin)
# The menu entry names the binary by its full path: not every session's PATH holds /usr/games.
file(GLOB entries ${usr}/share/applications/*.desktop)
foreach(entry IN LISTS entries)
  file(READ ${entry} text)
  string(REGEX REPLACE "\nExec=shadowroll" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/shadowroll" text "${text}")
  file(WRITE ${entry} "${text}")
endforeach()

set(fonts ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_SHADOWROLL_DATA_DIR}/fonts)
foreach(system_font IN LISTS CPACK_SHADOWROLL_FONT_FILES)
  get_filename_component(name ${system_font} NAME)
  if(NOT EXISTS ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${fonts}/${name})
    message(FATAL_ERROR "the package has no font ${fonts}/${name} to link")
  endif()
  file(RELATIVE_PATH target ${fonts} ${system_font})
  file(REMOVE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${fonts}/${name})
  file(CREATE_LINK ${target} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${fonts}/${name} SYMBOLIC)
endforeach()
