# dv_folder_sources(out dir...): the .cpp files of each named folder (relative to the calling
# CMakeLists.txt). A folder that does not exist or holds no source file stops the configure
# step: a misspelt or moved folder must not quietly drop its code from a build.
function(dv_folder_sources out)
  set(files)
  foreach(dir ${ARGN})
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    if(NOT IS_DIRECTORY ${path})
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: the source folder ${dir} does not exist")
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${path}/*.cpp)
    if(NOT found)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: the source folder ${dir} holds no .cpp file")
    endif()
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
