tarnwell_test_suite(auto-update
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/auto_updater_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/update_bar_model_test.cpp
  DEPS tarnwell_tools_model tarnwell_core tarnwell_platform)

# The updater runs without a display: the model's test program links no wx GUI library.
add_test(NAME auto-update.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_auto_update>)
set_tests_properties(auto-update.ModelProgramLinksNoWxGui PROPERTIES LABELS auto-update)

tarnwell_gui_test_suite(auto-update
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/update_notification_bar_gui_test.cpp
  DEPS tarnwell_tools tarnwell_mainwindow)
