tarnwell_test_suite(long-diff
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/diff_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/long_line_diff_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/long_diff_real_tools_test.cpp
  DEPS tarnwell_cli tarnwell_viewer_model tarnwell_analysis tarnwell_core tarnwell_platform)
# The table tests run the built program.
add_dependencies(tests_long_diff tarnwell-cli)
