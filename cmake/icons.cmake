# Renders PNG icons from an SVG at build time with rsvg-convert (librsvg2-bin), so no raster art is kept in git.
#
#   shadowroll_render_icons(<out_var> SVG <file.svg> SIZES <px>... OUTPUT <pattern>)
#
# OUTPUT is the path of each picture with "{size}" standing for its size in pixels, for example
# "${CMAKE_BINARY_DIR}/icons/{size}x{size}/apps/game.png". <out_var> receives the list of PNG files; add them to
# a target's DEPENDS to have them made.
function(shadowroll_render_icons out_var)
  cmake_parse_arguments(PARSE_ARGV 1 ICON "" "SVG;OUTPUT" "SIZES")
  if(NOT ICON_SVG OR NOT ICON_OUTPUT OR NOT ICON_SIZES)
    message(FATAL_ERROR "shadowroll_render_icons needs SVG, SIZES and OUTPUT")
  endif()
  find_program(SHADOWROLL_RSVG_CONVERT rsvg-convert)
  if(NOT SHADOWROLL_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing (Debian package librsvg2-bin): run scripts/install-deps")
  endif()
  set(files)
  foreach(size IN LISTS ICON_SIZES)
    string(REPLACE "{size}" "${size}" png "${ICON_OUTPUT}")
    get_filename_component(dir "${png}" DIRECTORY)
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND ${SHADOWROLL_RSVG_CONVERT} --width ${size} --height ${size} --format png --output "${png}" "${ICON_SVG}"
      DEPENDS "${ICON_SVG}"
      COMMENT "Rendering the ${size} px icon"
      VERBATIM)
    list(APPEND files "${png}")
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()
