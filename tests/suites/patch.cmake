tarnwell_test_suite(patch
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/patch_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/patch_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/patch_applier_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/patched_lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/patch_real_tools_test.cpp
  DEPS tarnwell_analysis tarnwell_core tarnwell_platform)
