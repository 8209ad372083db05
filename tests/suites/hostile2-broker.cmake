# The broker's limits against misbehaving peers (label hostile2, beside that label's own program).
tarnwell_test_suite(hostile2 PROGRAM tests_hostile2_broker
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/interactive_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_sandbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/broker_limits_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
add_dependencies(tests_hostile2_broker tarnwell-cli Tarnwell-Broker)
