target_compile_definitions(${TEST_TARGET} PRIVATE TILVORA_DEV_SCRIPT="${PROJECT_SOURCE_DIR}/tools/dev")
