tarnwell_test_suite(home
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/home_screen_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/profiles_dialog_model_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_engine tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(home
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/home_screen_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/profiles_dialog_gui_test.cpp
  DEPS tarnwell_dialogs)

# The dialogs' rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME home.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_home>)
set_tests_properties(home.ModelTestsLinkNoWxGui PROPERTIES LABELS home)
