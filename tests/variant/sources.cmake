set(TEST_VARIANT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VariantAttackerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantSupporterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantGoalieTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantMotionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantBehaviourTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VariantModelTest.cpp
)
