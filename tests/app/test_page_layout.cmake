include(${CMAKE_CURRENT_SOURCE_DIR}/app/app_harness.cmake)
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/layout_check.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/app/layout_check.h)
