tarnwell_test_suite(archive
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_comparer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_file_provider_test.cpp
  DEPS tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
