include(${CMAKE_CURRENT_SOURCE_DIR}/app/ui_harness.cmake)
