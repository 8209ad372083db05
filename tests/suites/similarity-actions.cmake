pkg_check_modules(SIMILARITY_ACTIONS_GIO REQUIRED IMPORTED_TARGET gio-2.0)

tarnwell_test_suite(similarity-actions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/similarity_actions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/duplicate_tools_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/desktop/file_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_fixtures.cpp
  DEPS tarnwell_similarity_search tarnwell_platform_desktop PkgConfig::SIMILARITY_ACTIONS_GIO)

# The session-bus call of the file manager against a stand-in service, on a private bus that
# starts no service on demand.
add_test(NAME similarity-actions.FileManagerOnPrivateBus
  COMMAND dbus-run-session --config-file=${CMAKE_CURRENT_LIST_DIR}/../support/private_session_bus.conf --
    env TARNWELL_PRIVATE_SESSION_BUS=1 $<TARGET_FILE:tests_similarity_actions> --gtest_filter=SessionBusFileManagerTest.*)
set_tests_properties(similarity-actions.FileManagerOnPrivateBus PROPERTIES LABELS similarity-actions
  FAIL_REGULAR_EXPRESSION "SKIPPED")

tarnwell_gui_test_suite(similarity-actions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../compare/similarity_actions_gui_test.cpp
  DEPS tarnwell_mainwindow)
