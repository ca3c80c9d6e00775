# Strict warnings, assertions and the sanitizer and fuzzer switches apply to our own targets only.
function(velmora_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VELMORA_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VELMORA_ASSERTIONS)
        # Comes after the build type's -DNDEBUG on the command line, so assert() stays.
        target_compile_options(${target} PRIVATE -UNDEBUG)
    endif()
    # Every project include is written from the repository root ("engine/input/InputEngine.h").
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    if(VELMORA_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
    if(VELMORA_FUZZ)
        # Coverage for libFuzzer in every library the harnesses reach; the harnesses link the fuzzer itself.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
