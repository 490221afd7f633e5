include(${CMAKE_CURRENT_SOURCE_DIR}/app/app_harness.cmake)
# The coupon's barcode is read back with an independent decoder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::ZBAR)
