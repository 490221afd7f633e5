# The barcode is checked with an independent decoder, as a checkout scanner would read it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET zbar)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::ZBAR)
