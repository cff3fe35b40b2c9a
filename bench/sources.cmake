set(BENCH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CycleBenchmark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Entry.cpp
)
