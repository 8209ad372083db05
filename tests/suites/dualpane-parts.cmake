tarnwell_test_suite(dualpane-parts
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/file_list_pane_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/breadcrumb_bar_model_test.cpp
  DEPS tarnwell_mainwindow_model)

# The parts' rules run without a display: the model's test program links no wx GUI library.
add_test(NAME dualpane-parts.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_dualpane_parts>)
set_tests_properties(dualpane-parts.ModelProgramLinksNoWxGui PROPERTIES LABELS dualpane-parts)

tarnwell_gui_test_suite(dualpane-parts
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/comparison_toolbar_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/file_list_pane_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/breadcrumb_bar_gui_test.cpp
  DEPS tarnwell_mainwindow)
