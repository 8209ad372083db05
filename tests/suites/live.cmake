tarnwell_test_suite(live
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduler_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduled_task_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/crontab_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/systemd_units_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/scheduled_tasks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/crontab_task_scheduler_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/systemd_task_scheduler_test.cpp
  DEPS tarnwell_platform)
# The scheduled tasks run the built console program.
add_dependencies(tests_live tarnwell-cli)
