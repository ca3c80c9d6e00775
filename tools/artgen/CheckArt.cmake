# Draws the art into a scratch folder and compares it byte for byte with the committed demo/Art, so the
# committed images always are what the generator makes.
#   cmake -DARTGEN=<artgen> -DOUT=<scratch folder> -DART=<demo/Art> -P CheckArt.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${ARTGEN}" "${OUT}" RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
    message(FATAL_ERROR "artgen failed (${drawn})")
endif()
file(GLOB made RELATIVE "${OUT}" "${OUT}/*.png")
if(NOT made)
    message(FATAL_ERROR "artgen drew nothing into ${OUT}")
endif()
foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${ART}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${ART}/${name} differs from what artgen draws; run the velmora_art target")
    endif()
endforeach()
