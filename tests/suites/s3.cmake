tarnwell_test_suite(s3
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/xml_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_signing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_location_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_test_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_server_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_signature_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_source_test_support.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
