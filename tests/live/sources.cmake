set(TEST_LIVE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_team_startup.py
)
