tarnwell_test_suite(snapshot
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/folder_snapshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/snapshot_adapter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/snapshot_comparison_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/admin_policy_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
