set(TEST_MATH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PolarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SamplesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AngleHelpersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VectorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilityTest.cpp
)
