tarnwell_test_suite(cli-export
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/export_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/merge_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/batch_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/test_command_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The console tests run the built program.
add_dependencies(tests_cli_export tarnwell-cli)
