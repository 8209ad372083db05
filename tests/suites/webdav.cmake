tarnwell_test_suite(webdav
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/url_decoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/xml_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/webdav_multistatus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/webdav_provider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/apache_dav_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/webdav_server_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_source_test_support.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
