# One interface target carries the warnings every library and program of ours compiles with.
# VELDAR_WERROR (on in CI) turns them into errors.
option(VELDAR_WERROR "Treat compiler warnings as errors" OFF)
add_library(veldar_warnings INTERFACE)
target_compile_options(veldar_warnings INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>
    $<$<BOOL:${VELDAR_WERROR}>:-Werror>)

# veldar_library(NAME SOURCES... LINKS ...): a static library of one layer, with the source root
# as its include path and the warnings above.
function(veldar_library name)
    cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
    add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${L_LINKS})
    target_link_libraries(${name} PRIVATE veldar_warnings)
endfunction()
