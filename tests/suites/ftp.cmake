tarnwell_test_suite(ftp
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_connection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_file_provider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_server_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
