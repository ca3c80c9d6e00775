# Synthesises the sound into a scratch folder and compares it byte for byte with the committed demo/Sound,
# in both directions, so the committed files always are what the generator makes.
#   cmake -DSOUNDGEN=<soundgen> -DOUT=<scratch folder> -DSOUND=<demo/Sound> -P CheckSound.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SOUNDGEN}" "${OUT}" RESULT_VARIABLE made_ok)
if(NOT made_ok EQUAL 0)
    message(FATAL_ERROR "soundgen failed (${made_ok})")
endif()
file(GLOB made RELATIVE "${OUT}" "${OUT}/*")
file(GLOB committed RELATIVE "${SOUND}" "${SOUND}/*")
if(NOT made)
    message(FATAL_ERROR "soundgen wrote nothing into ${OUT}")
endif()
if(NOT made STREQUAL committed)
    message(FATAL_ERROR "demo/Sound holds [${committed}] but soundgen makes [${made}]; run the velmora_sound target")
endif()
foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${SOUND}/${name}"
                    RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "${SOUND}/${name} differs from what soundgen makes; run the velmora_sound target")
    endif()
endforeach()
