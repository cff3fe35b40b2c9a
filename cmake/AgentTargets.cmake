# Builds one program from the shared source lists.
#   agent_add_program(<name> <suffix> <variant>)
# The libraries are named agent_<folder><suffix>. With <variant> set, the files in
# AGENT_VARIANT_REPLACES are dropped, the files in AGENT_VARIANT_SOURCES_<FOLDER> are added,
# variant/ comes first on the include path (its headers replace the shared ones of the same name)
# and SOCCER_AGENT_VARIANT is defined.
# A quoted include looks beside the including file before the include path, so a shared file
# would still find the shared header of a replaced class. The variant therefore compiles the
# shared folders through a tree of links in the build folder (agent_variant_tree) that lacks the
# replaced files; a link keeps diagnostics and edits on the real file.
#
# Layers, lowest first: math <- core and net <- motion <- behaviour <- planning. Each folder's
# library sees only its own folder and the folders below it, so an include that climbs a layer
# does not compile; tools/check_layers.py (a ctest test) names the file, line and layers crossed.
# The entry (core/Main.cpp, compiled into the program) and the variant build see every folder;
# the check holds each file in variant/ to the layer of the shared file it replaces.
#
# Calls against the grain, the only ones; tools/check_layers.py allows exactly these:
#   core -> motion     the sensing step (core/ModelSensorInterface.cpp) beams through the motion
#                      dispatcher (MotionInterface).
#   core -> planning   the sensing step asks the formation (TeamStrategy) for the beam poses.
#   entry -> all       core/Main.cpp builds every object.
#   behaviour -> planning  MoveToBall uses the potential field (PFAvoidance). The field is its own
#                      library, agent_pfavoidance<suffix>, needing only math and core; behaviour
#                      sees its one header and nothing else of planning/.
set(AGENT_SOURCE_DIRS
  ${CMAKE_SOURCE_DIR}/math ${CMAKE_SOURCE_DIR}/net ${CMAKE_SOURCE_DIR}/core
  ${CMAKE_SOURCE_DIR}/motion ${CMAKE_SOURCE_DIR}/behaviour ${CMAKE_SOURCE_DIR}/planning)

# The potential field's header alone, linked into a folder of its own so that behaviour can see
# it without seeing planning/. A link, not a copy: edits and diagnostics stay on the real file.
set(AGENT_PFAVOIDANCE_INCLUDE ${CMAKE_BINARY_DIR}/agent_include/pfavoidance)
file(MAKE_DIRECTORY ${AGENT_PFAVOIDANCE_INCLUDE})
if(EXISTS ${CMAKE_SOURCE_DIR}/planning/PFAvoidance.h)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/planning/PFAvoidance.h
       ${AGENT_PFAVOIDANCE_INCLUDE}/PFAvoidance.h SYMBOLIC COPY_ON_ERROR)
endif()

# Folder -> its mirror of links for the variant build, every file but the replaced ones.
set(AGENT_VARIANT_TREE ${CMAKE_BINARY_DIR}/agent_variant_tree)
function(agent_variant_tree)
  foreach(folder math net core motion behaviour planning)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(MAKE_DIRECTORY ${AGENT_VARIANT_TREE}/${folder})
    # A file replaced since the last configure leaves no stale link behind.
    file(GLOB stale ${AGENT_VARIANT_TREE}/${folder}/*)
    if(stale)
      file(REMOVE ${stale})
    endif()
    foreach(file ${files})
      if(NOT file IN_LIST AGENT_VARIANT_REPLACES)
        get_filename_component(base ${file} NAME)
        file(CREATE_LINK ${file} ${AGENT_VARIANT_TREE}/${folder}/${base} SYMBOLIC COPY_ON_ERROR)
      endif()
    endforeach()
  endforeach()
endfunction()

# The path a shared file has in the variant's tree.
function(agent_variant_path out file)
  string(REPLACE "${CMAKE_SOURCE_DIR}/" "${AGENT_VARIANT_TREE}/" mirrored "${file}")
  set(${out} ${mirrored} PARENT_SCOPE)
endfunction()

function(agent_add_program name suffix variant)
  if(variant)
    agent_variant_tree()
  endif()
  # part -> the include folder it provides to itself and to the parts above it.
  set(own_math ${CMAKE_SOURCE_DIR}/math)
  set(own_net ${CMAKE_SOURCE_DIR}/net)
  set(own_core ${CMAKE_SOURCE_DIR}/core)
  set(own_motion ${CMAKE_SOURCE_DIR}/motion)
  set(own_pfavoidance ${AGENT_PFAVOIDANCE_INCLUDE})
  set(own_behaviour ${CMAKE_SOURCE_DIR}/behaviour)
  set(own_planning ${CMAKE_SOURCE_DIR}/planning)

  foreach(part math net core motion pfavoidance behaviour planning)
    string(TOUPPER ${part} upper)
    set(srcs ${${upper}_SOURCES})
    if(part STREQUAL "planning" AND PFAVOIDANCE_SOURCES)
      list(REMOVE_ITEM srcs ${PFAVOIDANCE_SOURCES})
    endif()
    if(variant)
      foreach(replaced ${AGENT_VARIANT_REPLACES})
        list(REMOVE_ITEM srcs ${replaced})
      endforeach()
      set(mirrored)
      foreach(src ${srcs})
        agent_variant_path(src ${src})
        list(APPEND mirrored ${src})
      endforeach()
      set(srcs ${mirrored} ${AGENT_VARIANT_SOURCES_${upper}})
      set(dirs ${CMAKE_SOURCE_DIR}/variant)
      foreach(dir ${AGENT_SOURCE_DIRS})
        agent_variant_path(dir ${dir})
        list(APPEND dirs ${dir})
      endforeach()
    else()
      set(dirs ${own_${part}})
    endif()
    set(lib agent_${part}${suffix})
    if(srcs)
      add_library(${lib} STATIC ${srcs})
      set(scope PUBLIC)
    else()
      add_library(${lib} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_include_directories(${lib} ${scope} ${dirs})
    if(variant)
      target_compile_definitions(${lib} ${scope} SOCCER_AGENT_VARIANT)
      set_target_properties(${lib} PROPERTIES AGENT_VARIANT ON)
    endif()
  endforeach()

  # Downward links carry the include folders of the layers below.
  macro(agent_link lib)
    get_target_property(_type ${lib} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      target_link_libraries(${lib} INTERFACE ${ARGN})
    else()
      target_link_libraries(${lib} PUBLIC ${ARGN})
    endif()
  endmacro()
  agent_link(agent_core${suffix} agent_math${suffix} agent_net${suffix})
  agent_link(agent_motion${suffix} agent_core${suffix})
  agent_link(agent_pfavoidance${suffix} agent_core${suffix})
  agent_link(agent_behaviour${suffix} agent_motion${suffix} agent_pfavoidance${suffix})
  agent_link(agent_planning${suffix} agent_behaviour${suffix})

  # The sensing step's two upward calls: link only, so that the rest of core still sees nothing
  # above it; the one source file gets the two folders it reaches into.
  target_link_libraries(agent_core${suffix} INTERFACE
    "$<LINK_ONLY:agent_motion${suffix}>" "$<LINK_ONLY:agent_planning${suffix}>")
  # A source's own folders come before its target's: the variant build, which sees every folder
  # already, gets none here so that variant/ stays first.
  set(_main "$<NOT:$<BOOL:$<TARGET_PROPERTY:AGENT_VARIANT>>>")
  set_source_files_properties(${CMAKE_SOURCE_DIR}/core/ModelSensorInterface.cpp PROPERTIES
    INCLUDE_DIRECTORIES
    "$<${_main}:${CMAKE_SOURCE_DIR}/motion>;$<${_main}:${CMAKE_SOURCE_DIR}/planning>")

  # The entry builds every object, so it sees every layer.
  set(entry ${CMAKE_SOURCE_DIR}/core/Main.cpp)
  if(variant)
    agent_variant_path(entry ${entry})
  endif()
  add_executable(${name} ${entry})
  target_link_libraries(${name} PRIVATE agent_planning${suffix})
endfunction()

# A test program's own files: half their compile time is parsing the test framework's header and
# most of the rest is optimising test bodies that run once. The framework is parsed once a program
# and the test files are not optimised; the agent's objects they link keep the build's level.
# (Floating-point results do not depend on the level here: SSE arithmetic, no contraction.)
function(agent_fast_test_build exe)
  target_precompile_headers(${exe} PRIVATE <gtest/gtest.h> <vector> <string> <map> <memory>
                            <functional> <cmath>)
  if(NOT AGENT_SANITIZE)
    target_compile_options(${exe} PRIVATE -O0)
  endif()
endfunction()
