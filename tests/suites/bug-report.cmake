tarnwell_test_suite(bug-report
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/bug_report_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/bug_report_submission_test.cpp
  DEPS tarnwell_tools_model tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(bug-report
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/bug_report_dialog_gui_test.cpp
  DEPS tarnwell_tools)
