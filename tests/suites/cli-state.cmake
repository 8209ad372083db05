tarnwell_test_suite(cli-state
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/result_rows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_bookmarks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/bookmark_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/sources_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/session_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/state_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/state_console_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The one-shot tests run the built program.
add_dependencies(tests_cli_state tarnwell-cli)
