tarnwell_test_suite(syntax-scripts
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/token_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_scripts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_data_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_scripts_real_files_test.cpp
  DEPS tarnwell_presentation tarnwell_core tarnwell_platform)
