# Writes the skeletons into a scratch folder and compares them byte for byte with the committed demo/Spine, so
# the committed files always are what the tool makes.
#   cmake -DSKELGEN=<skelgen> [-DMODE=--benchmark] -DOUT=<scratch folder> -DSPINE=<committed folder>
#         -P CheckSpine.cmake
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SKELGEN}" ${MODE} "${OUT}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "skelgen failed (${made})")
endif()
file(GLOB written RELATIVE "${OUT}" "${OUT}/*")
file(GLOB committed RELATIVE "${SPINE}" "${SPINE}/*")
if(NOT written)
    message(FATAL_ERROR "skelgen wrote nothing into ${OUT}")
endif()
foreach(name ${committed})
    if(NOT name IN_LIST written)
        message(FATAL_ERROR "${SPINE}/${name} is not made by skelgen any more; run the velmora_spine target")
    endif()
endforeach()
foreach(name ${written})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${SPINE}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${SPINE}/${name} differs from what skelgen writes; run the velmora_spine target")
    endif()
endforeach()
