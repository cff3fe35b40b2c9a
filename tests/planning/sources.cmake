set(TEST_PLANNING_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TeamStrategyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PFAvoidanceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostCalculatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VoronoiTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseBaseTest.cpp
)
