tarnwell_test_suite(reports
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/json_layout_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/report_escape_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/identity_comparison_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/report_exporter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/bookmark_store_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
