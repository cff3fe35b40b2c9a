set(BEHAVIOUR_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Behaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BehaviourInterface.cpp
)
