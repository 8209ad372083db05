tarnwell_test_suite(cli-browse
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/line_edit_script_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/result_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/diff_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/filter_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/browse_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/window_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/session_messages_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_analysis tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The console tests run the built program.
add_dependencies(tests_cli_browse tarnwell-cli)
