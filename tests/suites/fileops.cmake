tarnwell_test_suite(fileops
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/file_copy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/safe_copy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/nway_sync_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/file_operation_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/file_version_store_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
