# The saved-language tests write into the test-mode data folder under HOME; give each build
# tree its own HOME so parallel runs in other build trees never share that folder.
set_property(TEST ${TEST_NAME} APPEND PROPERTY ENVIRONMENT
    "HOME=${CMAKE_CURRENT_BINARY_DIR}/${TEST_NAME}.home")
