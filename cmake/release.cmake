# dv_deliverable(target DESCRIPTION text [FILE_NAME name])
# A shipped DLL or EXE: it carries a version resource (product, file version, description),
# and after each link the unstripped file is kept in unstripped/ beside it for debugging
# while the file itself loses its symbols and debug sections.
set(DV_PRODUCT_NAME "Duskvale graphics, input and sound extender")

function(dv_deliverable target)
  cmake_parse_arguments(D "" "DESCRIPTION;FILE_NAME" "" ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(DV_FILE_TYPE VFT_APP)
    set(suffix .exe)
  else()
    set(DV_FILE_TYPE VFT_DLL)
    set(suffix .dll)
  endif()
  set(DV_FILE_NAME "${D_FILE_NAME}")
  if(NOT DV_FILE_NAME)
    set(DV_FILE_NAME ${target}${suffix})
  endif()
  set(DV_DESCRIPTION "${D_DESCRIPTION}")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/unstripped
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}>/unstripped/
    COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
