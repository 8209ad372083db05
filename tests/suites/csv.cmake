tarnwell_test_suite(csv
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/csv_comparator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/csv_python_oracle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/csv_comparison_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/csv_comparison_export_test.cpp
  DEPS tarnwell_compare_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The engine and the dialog's rules run without a display: their test program links no wx GUI
# library.
add_test(NAME csv.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_csv>)
set_tests_properties(csv.ModelProgramLinksNoWxGui PROPERTIES LABELS csv)

tarnwell_gui_test_suite(csv
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../compare/csv_comparison_dialog_gui_test.cpp
  DEPS tarnwell_compare)
