tarnwell_test_suite(scale
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../engine/large_copy_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/myers_cost_limit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/tree_differences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/large_tree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/exact_size_results_json_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_analysis tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The large-tree test runs the built program.
add_dependencies(tests_scale tarnwell-cli)
