tarnwell_test_suite(analysis
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/diff_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/line_diff_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/merge_nway_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/merge_real_tools_test.cpp
  DEPS tarnwell_analysis tarnwell_core tarnwell_platform)
