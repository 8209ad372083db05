tarnwell_test_suite(hostile
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_limits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/hostile_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_test_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/hostile_local_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The console test runs the built program.
add_dependencies(tests_hostile tarnwell-cli)
