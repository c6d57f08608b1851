# Fails when a source file of a library includes a header of a library that layers.cmake does
# not let it use. Run as: cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: give -DSOURCE_DIR=<source tree>")
endif()
include(${SOURCE_DIR}/layers.cmake)

# The library whose folder holds `path` (relative to the tree), or "" when none does; a
# sub-folder of a library that is a library of its own wins.
function(owner_of path out)
  set(best "")
  set(best_length 0)
  foreach(library ${VANTRELL_LAYERED_LIBRARIES})
    set(folder "${VANTRELL_${library}_FOLDER}/")
    string(LENGTH "${folder}" length)
    string(FIND "${path}" "${folder}" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${library})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(violations 0)
set(checked 0)
foreach(library ${VANTRELL_LAYERED_LIBRARIES})
  set(folder ${VANTRELL_${library}_FOLDER})
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h
       ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${sources})
    owner_of(${source} owner)
    if(NOT owner STREQUAL library)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
      owner_of(${header} target)
      if(target STREQUAL library)
        continue()
      endif()
      if(target STREQUAL "")
        # A quoted header of the tree outside every library (tests, tools, the server) is as
        # forbidden as an upward one; other quoted headers come from outside the tree.
        string(REGEX REPLACE "/.*" "" top "${header}")
        if(top STREQUAL header OR NOT IS_DIRECTORY ${SOURCE_DIR}/${top})
          continue()
        endif()
        message(SEND_ERROR "${source} includes ${header}, which belongs to no library "
                           "${library} may use")
        math(EXPR violations "${violations} + 1")
      elseif(NOT target IN_LIST VANTRELL_${library}_USES)
        message(SEND_ERROR "${source} includes ${header}: ${library} "
                           "(${VANTRELL_${library}_LAYER}) may not use ${target} "
                           "(${VANTRELL_${target}_LAYER}); the allowed edges are in layers.cmake")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "check_layers: ${violations} include(s) cross the layers")
endif()
message(STATUS "check_layers: ${checked} files of ${SOURCE_DIR} include only what they may use")
