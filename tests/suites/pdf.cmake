tarnwell_test_suite(pdf
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/pdf_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/pdf_parsing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/pdf_text_extractor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/pdf_real_tools_test.cpp
  DEPS tarnwell_analysis tarnwell_core tarnwell_platform ZLIB::ZLIB)
