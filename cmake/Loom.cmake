# The helpers every CMakeLists.txt of the tree uses. A folder's sources are globbed with
# CONFIGURE_DEPENDS, so a .cpp someone adds, moves or removes is picked up at the next build.
# scripts/check-layers reads the same files: the folder of a CMakeLists.txt holds its target's
# sources, and the target's target_link_libraries name the libraries its files may include.

# The .cpp files of the calling folder; with RECURSIVE also those of its subfolders, except
# subfolders that have a CMakeLists.txt of their own (they are targets of their own). Files
# matching LOOM_EXCLUDE are left out (the other platform's variants).
function(loom_sources out)
  cmake_parse_arguments(S "RECURSIVE" "" "" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(S_RECURSIVE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE owners CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    foreach(owner ${owners})
      get_filename_component(sub ${owner} DIRECTORY)
      string(LENGTH "${sub}/" n)
      foreach(s ${srcs})
        string(SUBSTRING "${s}" 0 ${n} head)
        if(head STREQUAL "${sub}/")
          list(REMOVE_ITEM srcs ${s})
        endif()
      endforeach()
    endforeach()
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  if(srcs AND LOOM_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${LOOM_EXCLUDE}")
  endif()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A static library of the calling folder's sources (see loom_sources); its users include its
# headers by their path from the source root ("engine/core/Node.h").
function(loom_library name)
  loom_sources(srcs ${ARGN})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A program of the calling folder's sources.
function(loom_program name)
  loom_sources(srcs ${ARGN})
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# add_subdirectory for every subfolder of the calling folder that has a CMakeLists.txt.
function(loom_add_subfolders)
  file(GLOB owners CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(owner ${owners})
    get_filename_component(sub ${owner} DIRECTORY)
    add_subdirectory(${sub})
  endforeach()
endfunction()
