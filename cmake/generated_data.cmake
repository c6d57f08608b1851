# Data made by the generators in tools/ at build time, into the generated data folder.

# `target` (built by default) runs COMMAND, whose first word is the generator's own target,
# whenever the generator or one of the INPUTS changed since the last run; the file
# <STAMP>.stamp in the generated data folder records that run, so a build with nothing new
# runs nothing. DIRECTORY, when given, is made first. Every target of NEEDED_BY builds after
# the data.
function(vantrell_generated_data target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "STAMP;COMMENT;DIRECTORY" "COMMAND;INPUTS;NEEDED_BY")
  set(stamp ${VANTRELL_GENERATED_DATA_DIR}/${arg_STAMP}.stamp)
  list(GET arg_COMMAND 0 generator)
  set(make_directory)
  if(arg_DIRECTORY)
    set(make_directory COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_DIRECTORY})
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    ${make_directory}
    COMMAND ${arg_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${generator} ${arg_INPUTS}
    COMMENT "${arg_COMMENT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
  foreach(user ${arg_NEEDED_BY})
    add_dependencies(${user} ${target})
  endforeach()
endfunction()
