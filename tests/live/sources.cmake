set(TEST_LIVE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_team_startup.py
  ${CMAKE_CURRENT_LIST_DIR}/test_behaviours_live.py
  ${CMAKE_CURRENT_LIST_DIR}/test_attack_support_live.py
  ${CMAKE_CURRENT_LIST_DIR}/test_goalie_live.py
  ${CMAKE_CURRENT_LIST_DIR}/test_match_live.py
  ${CMAKE_CURRENT_LIST_DIR}/test_hostile_live.py
)
