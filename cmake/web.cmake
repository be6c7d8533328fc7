# The web build (emscripten): the libraries come from the prefix scripts/web builds, the assets from the host
# build that rendered them, and the game links into a script, its wasm and one packed file of assets.
if(NOT SHADOWROLL_HOST_ASSETS OR NOT EXISTS ${SHADOWROLL_HOST_ASSETS}/art)
  message(FATAL_ERROR "The web build takes its assets from a host build: set SHADOWROLL_HOST_ASSETS (scripts/web does)")
endif()
set(SHADOWROLL_WEB_OUT ${CMAKE_BINARY_DIR}/bundle CACHE PATH "Where the script, wasm and packed assets go")

# nlohmann/json is header-only: its headers come from the host's package, copied so that the host's other
# headers stay out of the wasm build.
set(SHADOWROLL_JSON_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(COPY /usr/include/nlohmann DESTINATION ${SHADOWROLL_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SHADOWROLL_JSON_INCLUDE})

# The static libraries of the prefix under the names the desktop's packages give them.
function(shadowroll_web_alias name)
  if(NOT TARGET ${name}::${name} AND TARGET ${name}::${name}-static)
    add_library(${name}::${name} INTERFACE IMPORTED)
    set_target_properties(${name}::${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${name}::${name}-static)
  endif()
endfunction()

add_custom_target(shadowroll_assets)

file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(shadowroll_web_link target)
  target_sources(${target} PRIVATE ${SHADOWROLL_FONT_ENGINE_START} ${SHADOWROLL_BULK_MEMORY})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SHADOWROLL_WEB_OUT})
  # The assets are not linked in: the page fetches them in packs (web/assemble.mjs makes them) and puts them
  # in the file system, the title's first and the rest while the game runs.
  target_link_options(${target} PRIVATE
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=2GB
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_shadowroll_state,_shadowroll_frame_stats,_shadowroll_measure_slots,_shadowroll_measure_floor,_shadowroll_recording
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,addRunDependency,removeRunDependency
    # SDL's audio for the browser calls these from its own JavaScript (named in a file: their names start
    # with a dollar sign, which no shell or build tool passes on untouched).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json
    -sEXIT_RUNTIME=0
    # memset and memcpy are the wasm's own fill and copy (src/platform/web/bulk_memory.cpp).
    -mbulk-memory)
endfunction()

# The memory functions taken in place of the C library's, linked as objects of the binary for the same reason
# as the font engine's start-up below.
set(SHADOWROLL_BULK_MEMORY ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/bulk_memory.cpp)
set_property(SOURCE ${SHADOWROLL_BULK_MEMORY} APPEND PROPERTY COMPILE_OPTIONS -O3 -mbulk-memory -fno-builtin)

# The font engine's start-up the game links in place of the engine's own reads the engine's headers; it is
# linked as an object of the binary itself, ahead of every library, so that its definitions are the ones
# taken whatever the order of the libraries (one in a library after the engine's would lose to the engine's).
set(SHADOWROLL_FONT_ENGINE_START ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/font_engine_modules.cpp)
find_path(SHADOWROLL_FT2BUILD_DIR ft2build.h PATH_SUFFIXES freetype2 REQUIRED)
set_property(SOURCE ${SHADOWROLL_FONT_ENGINE_START} APPEND PROPERTY INCLUDE_DIRECTORIES ${SHADOWROLL_FT2BUILD_DIR})
