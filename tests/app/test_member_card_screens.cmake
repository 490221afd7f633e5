include(${CMAKE_CURRENT_SOURCE_DIR}/app/app_harness.cmake)
# The checkout barcode is read back with an independent decoder, as a till's
# scanner would read it from the screen.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::ZBAR)
