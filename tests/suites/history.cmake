tarnwell_test_suite(history
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/event_bus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../core/comparison_events_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/result_database_test.cpp
  DEPS tarnwell_engine tarnwell_core tarnwell_records tarnwell_platform)
