# One library per folder of src/, as src/layers.txt declares them. Each library sees only its own headers and
# those of the folders it may include: a folder's headers are reached through an include root of its own in
# the build tree (layers/NAME/src/FOLDER/x.h, links to the sources), and a library is given the roots of its
# closure alone, so an include against the layering fails to build ("No such file or directory").
#
# Defines, for each folder F (its name N: F with "/" as "_"):
#   shadowroll_N                       the library (an interface library where the folder holds only headers)
#   SHADOWROLL_LAYER_FOLDERS           the folders in the table's order, lowest first
#   SHADOWROLL_LAYER_TARGETS           their libraries
#   SHADOWROLL_LAYER_ROOTS_N           the include roots the library compiles with (its closure's)
# Folders that belong to one build only (platform/web: the browser's) are left out of the others, and so
# are the edges to them.

set(SHADOWROLL_LAYER_TABLE ${CMAKE_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SHADOWROLL_LAYER_TABLE})
set(SHADOWROLL_LAYER_TREE ${CMAKE_BINARY_DIR}/layers)
file(REMOVE_RECURSE ${SHADOWROLL_LAYER_TREE})  # made again below, so a removed header is gone from it

function(shadowroll_layer_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

file(STRINGS ${SHADOWROLL_LAYER_TABLE} layer_lines REGEX "^[a-z/]+:")
set(SHADOWROLL_LAYER_FOLDERS)
set(SHADOWROLL_LAYER_TARGETS)
foreach(line IN LISTS layer_lines)
  string(REGEX MATCH "^([a-z/]+):(.*)$" _ "${line}")
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" deps)
  separate_arguments(deps UNIX_COMMAND "${deps}")
  if(folder STREQUAL "platform/web" AND NOT EMSCRIPTEN)
    continue()
  endif()
  shadowroll_layer_name(${folder} name)
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})

  # The folder's own include root: its headers, and nothing of the folders below or beside it.
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  # The root is named src/, as it is the library's view of src/: tools that pick the game's own files by a
  # "/src/" in their paths (clang-tidy's header filter) find the headers reached through it.
  set(root ${SHADOWROLL_LAYER_TREE}/${name}/src)
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(h IN LISTS headers)
    get_filename_component(leaf ${h} NAME)
    file(CREATE_LINK ${h} ${root}/${folder}/${leaf} SYMBOLIC)
  endforeach()

  # The closure: this root and those of every folder it may include (each already in the table above it).
  set(roots ${root})
  set(dep_targets)
  foreach(dep IN LISTS deps)
    list(FIND SHADOWROLL_LAYER_FOLDERS ${dep} known)
    if(known EQUAL -1)
      if(dep STREQUAL "platform/web" AND NOT EMSCRIPTEN)
        continue()
      endif()
      message(FATAL_ERROR "src/layers.txt: ${folder} names ${dep}, which is not a folder above it")
    endif()
    shadowroll_layer_name(${dep} dep_name)
    list(APPEND roots ${SHADOWROLL_LAYER_ROOTS_${dep_name}})
    list(APPEND dep_targets shadowroll_${dep_name})
  endforeach()
  list(REMOVE_DUPLICATES roots)
  set(SHADOWROLL_LAYER_ROOTS_${name} ${roots})

  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # The binary's entry point is not the library's, and a web_*.cpp belongs to the browser's build alone.
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/web_[^/]*\\.cpp$")
  endif()
  set(target shadowroll_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    # Only the closure's roots: a target's link dependencies would pass theirs on too, so the roots are given
    # here, and the library's users get them as usual from its interface.
    set_target_properties(${target} PROPERTIES INCLUDE_DIRECTORIES "${roots}")
    target_include_directories(${target} INTERFACE ${roots})
    target_link_libraries(${target} PUBLIC ${dep_targets} PRIVATE shadowroll_warnings)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${roots})
    target_link_libraries(${target} INTERFACE ${dep_targets})
  endif()
  list(APPEND SHADOWROLL_LAYER_FOLDERS ${folder})
  list(APPEND SHADOWROLL_LAYER_TARGETS ${target})
endforeach()
