tarnwell_test_suite(cmd-scripts
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/task_scheduler_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/script_run_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_mainwindow_model)

add_test(NAME cmd_scripts.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_cmd_scripts>)
set_tests_properties(cmd_scripts.ModelTestsLinkNoWxGui PROPERTIES LABELS cmd-scripts)

tarnwell_gui_test_suite(cmd-scripts
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../dialogs/task_scheduler_dialog_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_scripts_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduler_test_support.cpp
  DEPS tarnwell_mainwindow)
# The crontab test's task and the scripts run the built console program.
add_dependencies(tests_cmd_scripts_gui tarnwell-cli)
