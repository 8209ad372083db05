tarnwell_test_suite(hostile
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_limits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/hostile_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/archive_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_test_server.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
