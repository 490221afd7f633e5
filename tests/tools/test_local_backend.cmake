# The test starts the local backend program as a process of its own.
add_dependencies(${TEST_TARGET} tilvora_local_backend)
target_compile_definitions(${TEST_TARGET} PRIVATE
    TILVORA_LOCAL_BACKEND_PROGRAM="$<TARGET_FILE:tilvora_local_backend>")
