tarnwell_test_suite(patch-gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/patch_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/patch_generator_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/patch_viewer_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/patch_outside_tools_test.cpp
  DEPS tarnwell_compare_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The patch windows' rules run without a display: their test program links no wx GUI library.
add_test(NAME patch-gui.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_patch_gui>)
set_tests_properties(patch-gui.ModelProgramLinksNoWxGui PROPERTIES LABELS patch-gui)

tarnwell_gui_test_suite(patch-gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/patch_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/patch_generator_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/patch_viewer_dialog_gui_test.cpp
  DEPS tarnwell_compare)
