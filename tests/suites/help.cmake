tarnwell_test_suite(help
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/help_pages_test.cpp
  DEPS tarnwell_dialogs_model)

tarnwell_gui_test_suite(help
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../dialogs/help_dialog_gui_test.cpp
  DEPS tarnwell_dialogs)
