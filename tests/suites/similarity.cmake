tarnwell_test_suite(similarity
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_header_size_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_matchers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/text_matchers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/similarity_engine_test.cpp
  DEPS tarnwell_similarity tarnwell_core tarnwell_platform ZLIB::ZLIB)

# The console program must not link wxWidgets' GUI libraries; the second test shows that the
# check sees them where they are.
set(no_wx_gui_check ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh)
add_test(NAME similarity.ConsoleProgramLinksNoWxGui COMMAND ${no_wx_gui_check} ${PROJECT_BINARY_DIR})
set_tests_properties(similarity.ConsoleProgramLinksNoWxGui PROPERTIES LABELS similarity SKIP_RETURN_CODE 77)
add_test(NAME similarity.NoWxGuiCheckSeesWxGui COMMAND ${no_wx_gui_check} $<TARGET_FILE:tests_similarity>)
set_tests_properties(similarity.NoWxGuiCheckSeesWxGui PROPERTIES LABELS similarity
  PASS_REGULAR_EXPRESSION "links GUI libraries:.*libwx_gtk3u_core")
