# The viewer's Web View and Markdown modes: the Markdown page converter, the web views' navigation
# and scroll scripts, the file-type category table, and the modes in real WebKit views.
tarnwell_test_suite(viewer-web
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/markdown_page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/web_view_scripts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/file_type_category_test.cpp
  DEPS tarnwell_viewer_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The converter runs without a display: the model's test program links no wx GUI library.
add_test(NAME viewer-web.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_web>)
set_tests_properties(viewer-web.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-web)

tarnwell_gui_test_suite(viewer-web
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_web_gui_test.cpp
  DEPS tarnwell_viewer)
