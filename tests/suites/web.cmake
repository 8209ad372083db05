tarnwell_test_suite(web
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/web_page_links_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/web_file_provider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/clipboard_provider_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
