# The PE version-resource reader, the version records and the property grid's rules run
# without a display; the version compare dialog runs under Xvfb.
tarnwell_test_suite(version-res
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/pe_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/pe_version_info_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/version_record_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/property_table_test.cpp
  DEPS tarnwell_compare_model tarnwell_platform)

add_test(NAME version-res.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_version_res>)
set_tests_properties(version-res.ModelProgramLinksNoWxGui PROPERTIES LABELS version-res)

tarnwell_gui_test_suite(version-res
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/pe_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/version_compare_dialog_gui_test.cpp
  DEPS tarnwell_compare)
