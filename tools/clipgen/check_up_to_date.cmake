# Runs the clip generator into a fresh folder and fails if a file it writes differs from the
# checked-in one. Expects GEN, FRESH and CHECKED.
file(REMOVE_RECURSE ${FRESH})
file(MAKE_DIRECTORY ${FRESH})
execute_process(COMMAND ${GEN} ${FRESH} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  get_filename_component(gen_name ${GEN} NAME)
  message(FATAL_ERROR "${gen_name} failed (${rc}): ${err}")
endif()
file(GLOB made RELATIVE ${FRESH} ${FRESH}/*.json)
foreach(f IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${f} ${CHECKED}/${f} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    get_filename_component(gen_name ${GEN} NAME)
    message(FATAL_ERROR "${CHECKED}/${f} is not what ${gen_name} writes: run\n"
                        "  build/tools/clipgen/${gen_name} ${CHECKED}")
  endif()
endforeach()
