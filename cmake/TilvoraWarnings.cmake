# Common compile settings for every target of the project.
add_library(tilvora_options INTERFACE)
target_compile_options(tilvora_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_compile_definitions(tilvora_options INTERFACE
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)

if(TILVORA_SANITIZE)
    set(TILVORA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_compile_options(tilvora_options INTERFACE ${TILVORA_SANITIZER_FLAGS})
    target_link_options(tilvora_options INTERFACE ${TILVORA_SANITIZER_FLAGS})
endif()

# Adds a static library made of every source in the calling directory.
function(tilvora_add_library name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${sources} "// no sources yet\n")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC tilvora_options ${ARG_LIBS})
endfunction()
