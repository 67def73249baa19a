# Adds every immediate subdirectory that has a CMakeLists.txt, in name order, except those named
# after EXCEPT (already added by the caller), so that each area of the tree owns its own build file.
# LABELLED: the tests of each subdirectory carry its name as a label.
function(kestavo_add_subdirectories)
  cmake_parse_arguments(PARSE_ARGV 0 arg "LABELLED" "" "EXCEPT")
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt AND NOT child IN_LIST arg_EXCEPT)
      if(arg_LABELLED)
        set(CMAKE_DIRECTORY_LABELS ${child})
      endif()
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
