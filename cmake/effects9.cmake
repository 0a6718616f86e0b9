# dv_compile_effects9(<target> <output dir> <effect text>...): the effects in the compiled form
# that Wine's D3DX 9 loads (it cannot compile effect text), written by tools/fxcompile under
# Wine at build time, one file of the same name per text. The build has a Wine prefix of its
# own for this; the tests' prefix is set up by scripts/test.
function(dv_compile_effects9 target outdir)
  set(args)
  set(outputs)
  foreach(src ${ARGN})
    get_filename_component(name ${src} NAME)
    list(APPEND args "Z:${src}" "Z:${outdir}/${name}")
    list(APPEND outputs ${outdir}/${name})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-tools WINEARCH=win32 WINEDEBUG=-all
            "WINEDLLOVERRIDES=mscoree=d\;mshtml=d\;winemenubuilder.exe=d" ${WINE_PROGRAM} $<TARGET_FILE:fxcompile> ${args}
    DEPENDS fxcompile ${ARGN}
    COMMENT "Compiling the Direct3D 9 effects of ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
