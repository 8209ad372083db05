tarnwell_test_suite(live
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduler_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduled_task_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/crontab_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/systemd_units_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduled_tasks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/crontab_task_scheduler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/systemd_task_scheduler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/interactive_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_event_printer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/live_mode_test.cpp
  DEPS tarnwell_cli tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
# The scheduled tasks and the live-mode tests run the built console program.
add_dependencies(tests_live tarnwell-cli)
