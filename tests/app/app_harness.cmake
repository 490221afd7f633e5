# The UI test harness, shared by the app's tests and the screenshot tool.
# Included by a test's own .cmake; defines the library once.
if(NOT TARGET tilvora_app_harness)
    add_library(tilvora_app_harness STATIC
        ${CMAKE_CURRENT_LIST_DIR}/app_harness.cpp ${CMAKE_CURRENT_LIST_DIR}/app_harness.h)
    target_include_directories(tilvora_app_harness PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(tilvora_app_harness PUBLIC tilvora_app tilvora_test_backend Qt6::Test
                          tilvora_options)
endif()
if(DEFINED TEST_TARGET)
    target_link_libraries(${TEST_TARGET} PRIVATE tilvora_app_harness)
endif()
