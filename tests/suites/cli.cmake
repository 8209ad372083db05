tarnwell_test_suite(cli
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/file_lock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/command_line_tokenizer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/command_helpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/command_processor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/automation_state_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/shared_state_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/results_broadcaster_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/compare_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/console_program_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The console tests run the built program.
add_dependencies(tests_cli tarnwell-cli)
