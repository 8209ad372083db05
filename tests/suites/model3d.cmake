# The 3D model views: turning, zooming and linking, and the model readers, without a display.
tarnwell_test_suite(model3d
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/model_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/model_file_reader_test.cpp
  DEPS tarnwell_compare_model)

add_test(NAME model3d.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_model3d>)
set_tests_properties(model3d.ModelProgramLinksNoWxGui PROPERTIES LABELS model3d)

# The windows drawn by Mesa under Xvfb.
tarnwell_gui_test_suite(model3d
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model_compare_dialog_gui_test.cpp
  DEPS tarnwell_compare OpenGL::GL)
