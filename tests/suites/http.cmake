tarnwell_test_suite(http
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../core/http_client_test.cpp
  DEPS tarnwell_core)
