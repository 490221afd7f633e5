include(${CMAKE_CURRENT_SOURCE_DIR}/app/app_harness.cmake)
