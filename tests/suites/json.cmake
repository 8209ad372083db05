tarnwell_test_suite(json
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../core/json_reader_test.cpp
  DEPS tarnwell_core)
