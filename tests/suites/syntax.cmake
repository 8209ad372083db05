tarnwell_test_suite(syntax
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/token_checks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_highlighter_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_keywords_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_scanning_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_c_family_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_real_files_test.cpp
  DEPS tarnwell_presentation tarnwell_core tarnwell_platform)
