tarnwell_test_suite(dualpane
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/dual_pane_model_test.cpp
  DEPS tarnwell_mainwindow_model)

# The browser's rules run without a display: the model's test program links no wx GUI library.
add_test(NAME dualpane.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_dualpane>)
set_tests_properties(dualpane.ModelProgramLinksNoWxGui PROPERTIES LABELS dualpane)

tarnwell_gui_test_suite(dualpane
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/dual_pane_view_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_dual_pane_gui_test.cpp
  DEPS tarnwell_mainwindow)
