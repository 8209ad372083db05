tarnwell_test_suite(registry
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/memory_registry_test.cpp
  DEPS tarnwell_platform)
