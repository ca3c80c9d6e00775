# Systems reach the component register through engine/registry (ComponentRegister::Instance()), never through
# the engine assembly: outside engine/core nothing includes engine/core/Engine.h (the engine-wide switches the
# menu pages use have their own header, engine/core/EngineSwitches.h). Checked at every configure, so a new
# include fails the build at once.
function(velmora_check_engine_layering)
    file(GLOB_RECURSE sources ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
         ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h)
    foreach(source ${sources})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        if(relative MATCHES "^engine/core/")
            continue()
        endif()
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]engine/core/Engine\\.h[>\"]")
        if(includes)
            message(FATAL_ERROR "${relative} includes engine/core/Engine.h: register through "
                                "engine/registry/ComponentRegister.h (ComponentRegister::Instance()) instead")
        endif()
    endforeach()
endfunction()
velmora_check_engine_layering()
