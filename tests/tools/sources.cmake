set(TEST_TOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScenarioDriverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScenarioKickStepTest.cpp
)
