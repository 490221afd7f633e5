include(${CMAKE_CURRENT_SOURCE_DIR}/app/app_harness.cmake)
# The program itself runs as a process of its own.
add_dependencies(${TEST_TARGET} tilvora)
target_compile_definitions(${TEST_TARGET} PRIVATE TILVORA_PROGRAM="$<TARGET_FILE:tilvora>")
