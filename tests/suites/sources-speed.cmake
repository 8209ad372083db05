tarnwell_test_suite(sources-speed
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_source_rows_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_one_pass_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/tree_digests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_blob_ids_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/parallel_downloads_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_one_connection_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
