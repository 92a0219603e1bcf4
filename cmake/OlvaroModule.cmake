# olvaro_module(<name> [ENTRY <symbol>] SOURCES ... LIBS ...): a module library the launcher loads at
# run time. It is named without the lib prefix; with ENTRY, that symbol is the only one it exports.
function(olvaro_module name)
  cmake_parse_arguments(ARG "" "ENTRY" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # Static libraries linked in keep their symbols to themselves.
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,-z,defs)
  if(ARG_ENTRY)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    # Written only when its text changes: the libraries are relinked whenever the script is newer.
    file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${ARG_ENTRY}; local: *; };\n" @ONLY)
    target_link_options(${name} PRIVATE -Wl,--version-script=${script})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  endif()
endfunction()
