tarnwell_test_suite(cloud
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/json_escape_ascii_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_file_cache_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_source_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/dropbox_provider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/onedrive_provider_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
