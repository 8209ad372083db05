tarnwell_test_suite(ipc
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/message_socket_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/results_ipc_channel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_session_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_messages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/gui_routing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/console_ipc_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The console tests run the built program.
add_dependencies(tests_ipc tarnwell-cli)
