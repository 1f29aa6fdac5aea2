# The girl drawn whole and the makeup put on her: every drawing the studio uses exists and is
# rasterised at the studio's scale, the body is her whole height, every face layer lies on
# her face within the body (both sides, one drawing each), and the studio's effects are about
# the size the game moves them at, centred on their registration point. Expects CHECKED (the
# makeup drawing folder).
set(problems "")

# Reads NAME.svg's viewBox into <var>_x0/_y0/_x1/_y1/_w/_h.
function(read_box name var)
  set(path ${CHECKED}/${name}.svg)
  set(${var}_ok FALSE PARENT_SCOPE)
  if(NOT EXISTS ${path})
    set(problems ${problems} "missing: ${name}" PARENT_SCOPE)
    return()
  endif()
  file(READ ${path} text LIMIT 400)
  string(REGEX MATCH "viewBox=\"(-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)\"" _ "${text}")
  if(NOT CMAKE_MATCH_0)
    set(problems ${problems} "${name}: no viewBox in whole units" PARENT_SCOPE)
    return()
  endif()
  set(${var}_x0 ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${var}_y0 ${CMAKE_MATCH_2} PARENT_SCOPE)
  set(${var}_w ${CMAKE_MATCH_3} PARENT_SCOPE)
  set(${var}_h ${CMAKE_MATCH_4} PARENT_SCOPE)
  math(EXPR x1 "${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}")
  math(EXPR y1 "${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}")
  set(${var}_x1 ${x1} PARENT_SCOPE)
  set(${var}_y1 ${y1} PARENT_SCOPE)
  set(${var}_ok TRUE PARENT_SCOPE)
  if(NOT text MATCHES "data-scale=\"0.85\"")
    set(problems ${problems} "${name}: not rasterised at the studio's scale 0.85" PARENT_SCOPE)
  endif()
endfunction()

# The body: 1800 units from the top of her hair (-900) to her feet (+900), arms and all.
read_box(girl/body body)
if(body_ok)
  if(body_y0 LESS -915 OR body_y0 GREATER -885 OR body_y1 LESS 885 OR body_y1 GREATER 915
     OR body_x0 LESS -300 OR body_x1 GREATER 300)
    list(APPEND problems "girl/body: viewBox ${body_x0} ${body_y0} .. ${body_x1} ${body_y1} is not her standing whole")
  endif()
endif()

# The face layers: within the body, on her face (between the hairline and the chin), with
# both sides in one drawing (about as far left of her middle as right).
foreach(layer lens brows lashes eyeshade blush lips)
  foreach(k RANGE 1 8)
    set(name girl/${layer}_${k})
    read_box(${name} l)
    if(l_ok AND body_ok)
      math(EXPR off "${l_x0} + ${l_x1}")
      if(l_x0 LESS body_x0 OR l_x1 GREATER body_x1 OR l_y0 LESS -860 OR l_y1 GREATER -566
         OR off LESS -6 OR off GREATER 6)
        list(APPEND problems "${name}: viewBox ${l_x0} ${l_y0} .. ${l_x1} ${l_y1} is not on both sides of her face")
      endif()
    endif()
  endforeach()
endforeach()

# The effects: centred on (0, 0), about the size asked for (width and height ranges).
function(check_effect name wmin wmax hmin hmax)
  read_box(${name} e)
  if(e_ok)
    math(EXPR dx "${e_x0} + ${e_x1}")
    math(EXPR dy "${e_y0} + ${e_y1}")
    if(dx LESS -20 OR dx GREATER 20 OR dy LESS -20 OR dy GREATER 20 OR e_w LESS wmin OR e_w GREATER wmax
       OR e_h LESS hmin OR e_h GREATER hmax)
      set(problems ${problems} "${name}: viewBox ${e_x0} ${e_y0} ${e_w} x ${e_h} is not centred at its size" PARENT_SCOPE)
    endif()
  endif()
  set(problems ${problems} PARENT_SCOPE)
endfunction()
foreach(k RANGE 1 8)
  check_effect(girl/shade_sweep_${k} 45 80 30 60)
endforeach()
check_effect(girl/star 130 190 130 190)
check_effect(girl/twinkle 45 80 45 80)
check_effect(girl/bubble 260 340 170 240)

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The girl's studio drawings do not sit on her:\n  ${text}")
endif()
