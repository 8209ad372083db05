tarnwell_test_suite(sessions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../engine/session_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/profile_store_test.cpp
  DEPS tarnwell_engine tarnwell_core tarnwell_records tarnwell_platform)
