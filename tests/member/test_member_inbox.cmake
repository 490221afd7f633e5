# Timestamps are read as UTC whatever the device's zone: run the same cases
# under two zones far from UTC, on both sides of it, one with a half hour.
set_property(TEST ${TEST_NAME} APPEND PROPERTY ENVIRONMENT "TZ=America/St_Johns")
tilvora_add_test_variant(far_east "TZ=Pacific/Kiritimati")
