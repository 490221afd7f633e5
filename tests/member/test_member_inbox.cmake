# Timestamps are read as UTC whatever the device's zone: run the same cases
# under two zones far from UTC, on both sides of it, one with a half hour.
set_property(TEST ${TEST_NAME} APPEND PROPERTY ENVIRONMENT "TZ=America/St_Johns")
add_test(NAME ${TEST_NAME}.far_east COMMAND ${TEST_TARGET})
set_tests_properties(${TEST_NAME}.far_east PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Pacific/Kiritimati"
    TIMEOUT 300)
