set(PLANNING_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TeamStrategy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CostCalculator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Voronoi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Supporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Case.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleAssigner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AttackerTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunnerAttacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoaliePlanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoaliePlannerPrediction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoaliePlannerDiveDecision.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Defender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Attacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DribbleAttacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoaliePlannerAttacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefenderHurl.cpp
)
# The potential field builds as its own small library (math and core only): behaviour uses it too.
set(PFAVOIDANCE_SOURCES)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/PFAvoidance.cpp)
  list(APPEND PFAVOIDANCE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/PFAvoidance.cpp)
endif()
