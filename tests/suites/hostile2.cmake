# Hostile input, second round: users' patterns in bounded time, no file followed through a
# planted link, bounded tokens, listed names and console names. archive_fixtures.cpp points the
# per-user folders of the whole program at a private folder.
tarnwell_test_suite(hostile2
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/regex_guard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/line_ending_planted_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_hostile_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/token_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/listed_path_guard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_test_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/terminal_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/credentials/token_file_modes_test.cpp
  DEPS tarnwell_mainwindow_model tarnwell_presentation tarnwell_dialogs_credentials tarnwell_cli tarnwell_engine
       tarnwell_sources tarnwell_analysis tarnwell_core tarnwell_records tarnwell_platform)
# The console test runs the built program.
add_dependencies(tests_hostile2 tarnwell-cli)
