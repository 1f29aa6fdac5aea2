# Rasterises one SVG drawing. Its viewBox is in stage units with the registration point at
# (0, 0); an optional data-scale attribute gives the largest scale the game shows it at.
file(READ ${SVG} text)
string(REGEX MATCH "viewBox=\"([-0-9. ]+)\"" _ "${text}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "${SVG}: the drawing needs a viewBox in stage units")
endif()
separate_arguments(box UNIX_COMMAND "${CMAKE_MATCH_1}")
list(GET box 0 x)
list(GET box 1 y)
list(GET box 2 w)
list(GET box 3 h)
set(shown 1)
string(REGEX MATCH "data-scale=\"([0-9.]+)\"" _ "${text}")
if(CMAKE_MATCH_1)
  set(shown ${CMAKE_MATCH_1})
endif()
# Pixel size, rounded up (CMake's own math is integer only). The drawing keeps its
# proportions: it is drawn at the smaller of the two axes' scales from the top-left corner
# (as SDL_image's sized loader draws an SVG), and the rounding leaves less than a pixel
# clear on the other axis. What the PNG covers in stage units follows from that scale.
execute_process(
  COMMAND awk "BEGIN { z = ${SCALE} * ${shown}; w = ${w} * z; h = ${h} * z;
               pw = (w == int(w) ? w : int(w) + 1); ph = (h == int(h) ? h : int(h) + 1);
               k = pw / ${w}; if (ph / ${h} < k) k = ph / ${h};
               printf \"%d %d %.6g %.6g\", pw, ph, pw / k, ph / k }"
  OUTPUT_VARIABLE size)
separate_arguments(size UNIX_COMMAND "${size}")
list(GET size 0 pw)
list(GET size 1 ph)
list(GET size 2 covered_w)
list(GET size 3 covered_h)
get_filename_component(dir ${PNG} DIRECTORY)
get_filename_component(stem ${PNG} NAME_WE)
file(MAKE_DIRECTORY ${dir})
# No texture may be wider or taller than 2048 pixels (many phones' limit): a larger drawing is
# cut into tiles. The first tile is the drawing's own PNG; the JSON lists them all.
set(tile 2048)
math(EXPR nx "(${pw} + ${tile} - 1) / ${tile}")
math(EXPR ny "(${ph} + ${tile} - 1) / ${tile}")
set(tiles "")
foreach(j RANGE 0 ${ny})
  if(j EQUAL ny)
    break()
  endif()
  foreach(i RANGE 0 ${nx})
    if(i EQUAL nx)
      break()
    endif()
    math(EXPR tx "${i} * ${tile}")
    math(EXPR ty "${j} * ${tile}")
    math(EXPR tw "${pw} - ${tx}")
    math(EXPR th "${ph} - ${ty}")
    if(tw GREATER tile)
      set(tw ${tile})
    endif()
    if(th GREATER tile)
      set(th ${tile})
    endif()
    if(i EQUAL 0 AND j EQUAL 0)
      set(out ${PNG})
    else()
      set(out ${dir}/${stem}@${i}_${j}.png)
    endif()
    execute_process(COMMAND ${RSVG} -w ${pw} -h ${ph} --keep-aspect-ratio --page-width ${tw} --page-height ${th}
                            --left=-${tx} --top=-${ty} -f png -o ${out} ${SVG} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${SVG}: rsvg-convert failed")
    endif()
    # rsvg-convert filters every row, which suits photographs; flat artwork deflates a sixth
    # smaller unfiltered at the strongest setting. One trial only (the full search takes five
    # times as long for 1% more), the same pixels in the same format (no reductions), and
    # optipng keeps the file as it was if it cannot make it smaller.
    execute_process(COMMAND ${OPTIPNG} -quiet -nx -zc9 -zm9 -zs0 -f0 ${out} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${SVG}: optipng failed on ${out}")
    endif()
    get_filename_component(name ${out} NAME)
    if(tiles)
      string(APPEND tiles ", ")
    endif()
    string(APPEND tiles "{\"file\": \"${name}\", \"px\": ${tx}, \"py\": ${ty}}")
  endforeach()
endforeach()
if(nx EQUAL 1 AND ny EQUAL 1)
  file(WRITE ${META} "{\"x\": ${x}, \"y\": ${y}, \"w\": ${covered_w}, \"h\": ${covered_h}}\n")
else()
  file(WRITE ${META} "{\"x\": ${x}, \"y\": ${y}, \"w\": ${covered_w}, \"h\": ${covered_h}, \"pw\": ${pw}, \"ph\": ${ph}, \"tiles\": [${tiles}]}\n")
endif()
