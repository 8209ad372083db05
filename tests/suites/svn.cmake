tarnwell_test_suite(svn
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/process_runner_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_source_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/svn_provider_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
