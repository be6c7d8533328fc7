# Copies the repo's assets into the build tree and the chosen font files (with their licences) beside them.
file(GLOB_RECURSE SHADOWROLL_ASSET_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/art/*.svg ${CMAKE_SOURCE_DIR}/assets/art/*.json
  ${CMAKE_SOURCE_DIR}/assets/text/*.csv ${CMAKE_SOURCE_DIR}/assets/*.json
  ${CMAKE_SOURCE_DIR}/assets/audio/*.json)
set(SHADOWROLL_ASSET_OUTPUTS)
foreach(src IN LISTS SHADOWROLL_ASSET_FILES)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${src})
  set(dst ${SHADOWROLL_ASSET_DIR}/${rel})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst} DEPENDS ${src} VERBATIM)
  list(APPEND SHADOWROLL_ASSET_OUTPUTS ${dst})
endforeach()

# Font roles: the manifest names the faces; these are the Debian files that provide them.
set(SHADOWROLL_FONT_FILES
  /usr/share/fonts/truetype/nanum/NanumSquareEB.ttf
  /usr/share/fonts/truetype/nanum/NanumSquareB.ttf
  /usr/share/fonts/truetype/nanum/NanumSquareR.ttf
  /usr/share/fonts/opentype/mplus/Mplus1-Black.otf
  /usr/share/fonts/opentype/mplus/Mplus1-Bold.otf
  /usr/share/fonts/opentype/mplus/Mplus1-Regular.otf)
set(SHADOWROLL_FONT_LICENCES
  /usr/share/doc/fonts-nanum/copyright
  /usr/share/doc/fonts-mplus/copyright)
foreach(src IN LISTS SHADOWROLL_FONT_FILES)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "Font ${src} is missing: run scripts/install-deps")
  endif()
  get_filename_component(name ${src} NAME)
  set(dst ${SHADOWROLL_ASSET_DIR}/fonts/${name})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst} DEPENDS ${src} VERBATIM)
  list(APPEND SHADOWROLL_ASSET_OUTPUTS ${dst})
endforeach()
foreach(src IN LISTS SHADOWROLL_FONT_LICENCES)
  get_filename_component(pkg ${src} DIRECTORY)
  get_filename_component(pkg ${pkg} NAME)
  set(dst ${SHADOWROLL_ASSET_DIR}/fonts/LICENSE.${pkg})
  add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst} DEPENDS ${src} VERBATIM)
  list(APPEND SHADOWROLL_ASSET_OUTPUTS ${dst})
endforeach()

add_custom_target(shadowroll_assets ALL DEPENDS ${SHADOWROLL_ASSET_OUTPUTS})
