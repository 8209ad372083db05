tarnwell_test_suite(theme
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/theme_colours_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/theme_manager_test.cpp
  DEPS tarnwell_presentation tarnwell_core)
