# A fuzzing build: every library of ours with AddressSanitizer, UndefinedBehaviorSanitizer and
# libFuzzer's coverage; the harnesses link libFuzzer's main. Any undefined behaviour stops the
# run, so it counts as a finding.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELDAR_FUZZ needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14)")
endif()
set(VELDAR_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_compile_options(-fsanitize=fuzzer-no-link ${VELDAR_SANITIZERS})
add_link_options(-fsanitize=address,undefined)
