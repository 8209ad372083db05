tarnwell_test_suite(broker
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/interactive_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_sandbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_broker_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The tests run the built broker, and consoles that start it.
add_dependencies(tests_broker tarnwell-cli Tarnwell-Broker)
