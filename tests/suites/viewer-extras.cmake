# The viewer's notes, find, print report, spreadsheet export and PDF text mode.
tarnwell_test_suite(viewer-extras
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/hunk_notes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/pane_search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/comparison_report_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/spreadsheet_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/pdf_reextraction_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_result_fixtures.cpp
  DEPS tarnwell_viewer_model tarnwell_analysis tarnwell_core tarnwell_platform)

# Their rules run without a display: the model's test program links no wx GUI library.
add_test(NAME viewer-extras.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_extras>)
set_tests_properties(viewer-extras.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-extras)

tarnwell_gui_test_suite(viewer-extras
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_extras_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/viewer_pdf_mode_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_result_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow)
