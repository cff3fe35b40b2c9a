# The variant program's whole replacements of the classes whose fields differ. Each replaced
# shared file (header and source) is left out of the variant build; the files here take their
# place, by folder. A class replaced later adds its two shared files and its folder's line. A
# class whose source reads the same against either header (WorldModel, MoveToTarget) replaces
# its header only: the shared source then compiles against the variant's header.
set(AGENT_VARIANT_REPLACES
  ${CMAKE_SOURCE_DIR}/core/WorldModel.h
  ${CMAKE_SOURCE_DIR}/behaviour/MoveToTarget.h
  ${CMAKE_SOURCE_DIR}/planning/GoaliePlanner.h
  ${CMAKE_SOURCE_DIR}/planning/GoaliePlanner.cpp
  ${CMAKE_SOURCE_DIR}/planning/RoleAssigner.h
  ${CMAKE_SOURCE_DIR}/planning/RoleAssigner.cpp
  # The variant's goalie has no attacker functions of its own.
  ${CMAKE_SOURCE_DIR}/planning/GoaliePlannerAttacker.cpp
)
set(AGENT_VARIANT_SOURCES_MATH)
set(AGENT_VARIANT_SOURCES_NET)
set(AGENT_VARIANT_SOURCES_CORE)
set(AGENT_VARIANT_SOURCES_MOTION)
set(AGENT_VARIANT_SOURCES_PFAVOIDANCE)
set(AGENT_VARIANT_SOURCES_BEHAVIOUR)
set(AGENT_VARIANT_SOURCES_PLANNING
  ${CMAKE_CURRENT_LIST_DIR}/GoaliePlanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoleAssigner.cpp
)
