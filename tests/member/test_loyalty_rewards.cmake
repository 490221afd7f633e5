# Coupon expiry reads date-time texts as UTC: check it under a zone far from UTC.
add_test(NAME ${TEST_NAME}.far_west COMMAND ${TEST_TARGET})
set_tests_properties(${TEST_NAME}.far_west PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Pacific/Pago_Pago"
    TIMEOUT 300)
