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

# Adds a static library made of every source in the calling directory; with
# RECURSE, of every source in its subfolders too, except those under the
# folders named by EXCLUDE (which have targets of their own).
function(tilvora_add_library name)
    cmake_parse_arguments(ARG "RECURSE" "" "LIBS;EXCLUDE" ${ARGN})
    set(glob GLOB)
    if(ARG_RECURSE)
        set(glob GLOB_RECURSE)
    endif()
    file(${glob} sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(folder ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
    endforeach()
    if(NOT sources)
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${sources} "// no sources yet\n")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC tilvora_options ${ARG_LIBS})
endfunction()
