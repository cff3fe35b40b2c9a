set(TEST_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ServerCommunicationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainTest.cpp
)
