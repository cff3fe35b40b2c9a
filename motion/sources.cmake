set(MOTION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MotionInterface.cpp
)
