tarnwell_test_suite(cli-mends
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/tree_differences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_mends_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_real_tools_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/alignment_budget_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The console tests run the built program.
add_dependencies(tests_cli_mends tarnwell-cli)
