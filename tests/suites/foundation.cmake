tarnwell_test_suite(foundation
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/platform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/ascii_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../records/comparison_records_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/logger_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/thread_pool_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/json_escape_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/filter_rules_test.cpp
  DEPS tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
