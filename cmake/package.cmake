# Installing the game in the freedesktop and Debian layout (the binary, its data under share/shadowroll, the
# menu entry, icons, software-centre entry, manual page and licences) and the .deb and .tar.gz that
# scripts/package makes from it with CPack.
include(${CMAKE_CURRENT_LIST_DIR}/icons.cmake)

set(SHADOWROLL_APP_ID org.shadowroll.Shadowroll)
set(SHADOWROLL_EXEC shadowroll)
set(SHADOWROLL_HOMEPAGE "https://shadowroll.org/" CACHE STRING "The game's home page, named by the packages")
set(SHADOWROLL_SCREENSHOT_URL "${SHADOWROLL_HOMEPAGE}screens" CACHE STRING
  "Where the pictures of docs/screens are published, for software centres")
set(SHADOWROLL_MAINTAINER "The Shadowroll developers <developers@shadowroll.org>" CACHE STRING
  "Who answers for the packages, as \"Name <address>\"")
# The release the packages describe: the software-centre entry and the package's changelog both say this.
set(SHADOWROLL_RELEASE_DATE 2026-12-24)
set(SHADOWROLL_RELEASE_NOTE "The first release for Linux desktops: a Debian package and a portable archive, \
with a menu entry and icon, a software-centre entry, a manual page and the licences of the game and its fonts.")
set(SHADOWROLL_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/shadowroll)
set(SHADOWROLL_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/shadowroll)
set(gen ${CMAKE_BINARY_DIR}/packaging)

# The game looks for its data by the path from its own folder, so a prefix moved as a whole keeps working.
file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/shadowroll)
target_compile_definitions(shadowroll PRIVATE SHADOWROLL_VERSION="${PROJECT_VERSION}"
  SHADOWROLL_APP_ID="${SHADOWROLL_APP_ID}" SHADOWROLL_DATA_FROM_BIN="${data_from_bin}")
# The optimised game is hardened as Debian builds its own packages (dpkg-buildflags).
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EMSCRIPTEN)
  foreach(t IN ITEMS shadowroll ${SHADOWROLL_LAYER_TARGETS})
    get_target_property(kind ${t} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      continue()  # headers alone: nothing of its own to compile
    endif()
    target_compile_definitions(${t} PRIVATE _FORTIFY_SOURCE=2)
    target_compile_options(${t} PRIVATE -fstack-protector-strong -Wformat -Werror=format-security)
  endforeach()
  target_link_options(shadowroll PRIVATE -Wl,-z,relro -Wl,-z,now)
endif()
if(CMAKE_CROSSCOMPILING OR EMSCRIPTEN)
  return()  # the desktop packages are made on the machine they are for
endif()

# The Debian packages that hold the font files cmake/assets.cmake picks: the .deb depends on them and the
# licences of their fonts are installed with the game's.
set(SHADOWROLL_FONT_PACKAGES)
foreach(font IN LISTS SHADOWROLL_FONT_FILES)
  execute_process(COMMAND dpkg-query -S ${font} OUTPUT_VARIABLE owner RESULT_VARIABLE rc ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no Debian package holds ${font}: run scripts/install-deps")
  endif()
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  list(APPEND SHADOWROLL_FONT_PACKAGES ${owner})
endforeach()
list(REMOVE_DUPLICATES SHADOWROLL_FONT_PACKAGES)
list(SORT SHADOWROLL_FONT_PACKAGES)

install(TARGETS shadowroll RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SHADOWROLL_ASSET_DIR}/ DESTINATION ${SHADOWROLL_DATA_INSTALL_DIR} PATTERN "LICENSE.*" EXCLUDE)

# Menu entry, software-centre entry, icons.
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${SHADOWROLL_APP_ID}.desktop.in ${gen}/${SHADOWROLL_APP_ID}.desktop
  @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${SHADOWROLL_APP_ID}.metainfo.xml.in
  ${gen}/${SHADOWROLL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${gen}/${SHADOWROLL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen}/${SHADOWROLL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(icon_svg ${CMAKE_SOURCE_DIR}/assets/icon/shadowroll.svg)
shadowroll_render_icons(SHADOWROLL_ICON_FILES SVG ${icon_svg} SIZES 48 64 128 256 512
  OUTPUT ${gen}/icons/hicolor/{size}x{size}/apps/${SHADOWROLL_APP_ID}.png)
install(DIRECTORY ${gen}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${SHADOWROLL_APP_ID}.svg)

# The manual page, written from the command line's own flag table.
add_executable(shadowroll_manpage tools/manpage/main.cpp)
target_link_libraries(shadowroll_manpage PRIVATE shadowroll_app shadowroll_warnings)
find_program(SHADOWROLL_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${gen}/shadowroll.6.gz
  COMMAND shadowroll_manpage ${gen}/shadowroll.6 ${PROJECT_VERSION} ${SHADOWROLL_RELEASE_DATE} /usr/share/shadowroll
  COMMAND ${SHADOWROLL_GZIP} -9 -n -f -k ${gen}/shadowroll.6
  DEPENDS shadowroll_manpage COMMENT "Writing the manual page" VERBATIM)
install(FILES ${gen}/shadowroll.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Licences and the changelog, where Debian keeps them.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(STRIP "${licence}" licence)
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " SHADOWROLL_LICENSE_TEXT " ${licence}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/copyright.in ${gen}/copyright @ONLY)
execute_process(COMMAND date -u -R -d "${SHADOWROLL_RELEASE_DATE} 00:00:00"
  OUTPUT_VARIABLE SHADOWROLL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The changelog's entry, wrapped to Debian's 80 columns.
string(REGEX MATCHALL "[^ ]+" words "${SHADOWROLL_RELEASE_NOTE}")
set(SHADOWROLL_CHANGELOG_NOTE "")
set(line "")
foreach(w IN LISTS words)
  string(LENGTH "${line} ${w}" n)
  if(line AND n GREATER 74)
    string(APPEND SHADOWROLL_CHANGELOG_NOTE "${line}\n    ")
    set(line "${w}")
  elseif(line)
    string(APPEND line " ${w}")
  else()
    set(line "${w}")
  endif()
endforeach()
string(APPEND SHADOWROLL_CHANGELOG_NOTE "${line}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/changelog.in ${gen}/changelog @ONLY)
add_custom_command(OUTPUT ${gen}/changelog.gz COMMAND ${SHADOWROLL_GZIP} -9 -n -f -k ${gen}/changelog
  DEPENDS ${gen}/changelog VERBATIM)
install(FILES ${gen}/copyright ${gen}/changelog.gz DESTINATION ${SHADOWROLL_DOC_INSTALL_DIR})
foreach(pkg IN LISTS SHADOWROLL_FONT_PACKAGES)
  install(FILES /usr/share/doc/${pkg}/copyright DESTINATION ${SHADOWROLL_DOC_INSTALL_DIR} RENAME copyright.${pkg})
endforeach()

add_custom_target(shadowroll_install_files ALL
  DEPENDS ${SHADOWROLL_ICON_FILES} ${gen}/shadowroll.6.gz ${gen}/changelog.gz)

# Packages: a .deb for Debian 12 and a .tar.gz of the same tree to unpack anywhere.
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME shadowroll)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Shadowroll developers")
set(CPACK_PACKAGE_CONTACT ${SHADOWROLL_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${SHADOWROLL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait, one-finger idle battler played with dice")
# Kept to Debian's 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "The Shadow climbs a tower floor by floor and fights the enemies in its way on\n"
  "its own. Below the field, eight pools roll dice on cool-downs: drag them into\n"
  "five slots, where they read as a poker hand (jokers wild, golden dice double),\n"
  "and the attack launches that many homing shots. Gold buys stat upgrades, gems\n"
  "raise hand cards and relics, and four characters and nine skins change how the\n"
  "Shadow fights. In English, Korean and Japanese.")
set(CPACK_PACKAGE_FILE_NAME shadowroll-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${SHADOWROLL_FONT_PACKAGES}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)  # compress on every core
# The .deb takes Debian's layout for games (packaging/linux/deb-layout.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/linux/deb-layout.cmake)
set(CPACK_SHADOWROLL_FONT_FILES ${SHADOWROLL_FONT_FILES})
set(CPACK_SHADOWROLL_DATA_DIR ${SHADOWROLL_DATA_INSTALL_DIR})
set(CPACK_SHADOWROLL_STRIP ${CMAKE_STRIP})
include(CPack)
