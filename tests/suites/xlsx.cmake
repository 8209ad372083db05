# The XLSX workbook reader and the Excel compare dialog's rules run without a display; their test
# program links wx's base and xml libraries but no GUI library. The dialog runs under Xvfb.
tarnwell_test_suite(xlsx
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/xlsx/xlsx_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/xlsx/xlsx_workbook_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/xlsx/xlsx_oracle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/excel_compare_model_test.cpp
  DEPS tarnwell_xlsx tarnwell_compare_model tarnwell_core tarnwell_platform ZLIB::ZLIB)

add_test(NAME xlsx.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_xlsx>)
set_tests_properties(xlsx.ModelProgramLinksNoWxGui PROPERTIES LABELS xlsx)

tarnwell_gui_test_suite(xlsx
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/xlsx/xlsx_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/excel_compare_dialog_gui_test.cpp
  DEPS tarnwell_compare ZLIB::ZLIB)
