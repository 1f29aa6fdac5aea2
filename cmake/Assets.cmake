# The asset pipeline: the SVG drawings are shipped as they are, each checked and drawn once by
# the game's own loader and marked when it covers its whole box (velmora_drawingprep); the game
# rasterises them at the size it shows them. Clip libraries are checked against the drawings
# and the game's names before they are copied next to the game.

# velmora_drawings(<target> <svg folder> <out folder>)
function(velmora_drawings target src out)
  if(VELMORA_DRAWINGS_FROM)
    # The same folder of that build, linked rather than made again.
    file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${out})
    add_custom_target(${target} ALL
      COMMAND ${CMAKE_COMMAND} -DFROM=${VELMORA_DRAWINGS_FROM}/${rel} -DTO=${out}
              -P ${CMAKE_SOURCE_DIR}/cmake/link_drawings.cmake
      VERBATIM)
    return()
  endif()
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*.svg)
  set(outputs)
  foreach(rel IN LISTS svgs)
    get_filename_component(dir ${out}/${rel} DIRECTORY)
    add_custom_command(
      OUTPUT ${out}/${rel}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND velmora_drawingprep ${src}/${rel} ${out}/${rel}
      DEPENDS ${src}/${rel} velmora_drawingprep
      COMMENT "Drawing ${rel}"
      VERBATIM)
    list(APPEND outputs ${out}/${rel})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# velmora_clips(<target> <json folder> <svg folder> <names.json> <out folder>
#               [COLOURS <colour table>] [DEPENDS ...])
# Fails the build with the file and the name of any broken reference. The colour table, when
# given, is checked and copied beside the out folder as colours.json.
function(velmora_clips target src svgsrc names out)
  cmake_parse_arguments(ARG "" "COLOURS" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE jsons CONFIGURE_DEPENDS ${src}/*.json)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${svgsrc}/*.svg)
  set(stamp ${out}/.checked)
  set(colourArgs)
  set(colourCopy)
  if(ARG_COLOURS)
    set(colourArgs --colours ${ARG_COLOURS})
    get_filename_component(outParent ${out} DIRECTORY)
    set(colourCopy COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ARG_COLOURS} ${outParent}/colours.json)
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND $<TARGET_FILE:velmora_clipcheck> --drawings ${svgsrc} --names ${names} ${colourArgs} --root ${src}
            --out ${out} ${jsons}
    ${colourCopy}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS velmora_clipcheck ${jsons} ${svgs} ${names} ${ARG_COLOURS} ${ARG_DEPENDS}
    COMMENT "Checking clip library ${src}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
