# Strict warnings and the sanitizer switch apply to our own targets only.
function(velmora_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # Every project include is written from the repository root ("engine/input/InputEngine.h").
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    if(VELMORA_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()
