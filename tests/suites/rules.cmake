tarnwell_test_suite(rules
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/grammar_rule_registry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_replacement_rule_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/rule_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/rule_dialogs_model_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME rules.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_rules>)
set_tests_properties(rules.ModelTestsLinkNoWxGui PROPERTIES LABELS rules)

tarnwell_gui_test_suite(rules
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/grammar_rules_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/text_replacement_dialog_gui_test.cpp
  DEPS tarnwell_dialogs)
