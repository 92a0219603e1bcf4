# olvaro_module(<name> SOURCES ...): a module library the launcher loads at run time.
# It is named without the lib prefix and exports nothing but its entry (marked OLVARO_EXPORT).
function(olvaro_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # Static libraries linked in keep their symbols to themselves.
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,defs)
endfunction()
