# The two statements of layers.cmake: a layer, and a library with its folder and the libraries
# it may use, each of which must be listed before it.
set(VANTRELL_LAYERED_LIBRARIES)

macro(vantrell_layer layer)
  set(vantrell_current_layer ${layer})
endmacro()

macro(vantrell_uses library folder)
  foreach(used ${ARGN})
    if(NOT used IN_LIST VANTRELL_LAYERED_LIBRARIES)
      message(FATAL_ERROR "layers.cmake: ${library} uses ${used}, which is not listed above it")
    endif()
  endforeach()
  list(APPEND VANTRELL_LAYERED_LIBRARIES ${library})
  set(VANTRELL_${library}_FOLDER ${folder})
  set(VANTRELL_${library}_LAYER ${vantrell_current_layer})
  set(VANTRELL_${library}_USES ${ARGN})
endmacro()
