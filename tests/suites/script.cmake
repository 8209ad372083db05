tarnwell_test_suite(script
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/script_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/script_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/script_engine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/script_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/script_mode_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records
    tarnwell_platform)
# The --script tests run the built program.
add_dependencies(tests_script tarnwell-cli)
