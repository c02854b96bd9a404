# tavelo_default_profile_sets(<target> TOOL <program> [TOOL_TARGET <target>] PLUGINS <folder> OUT <folder>
#                             SETS <description>...)
# Writes the default profile set of each description (named <type>.json) into
# OUT/<type>/Default_Profile with the defprofilegen TOOL, which also removes the sets of OUT that
# the list no longer names: the bundle holds what this build's list makes and nothing an earlier
# list made. The list is written to <target>.sets in the build tree (one description a line, the
# file the target's TAVELO_SETS_LIST property names); it is rewritten only when it changes, and a
# change reruns the tool whatever the generator.
function(tavelo_default_profile_sets target)
  cmake_parse_arguments(ARG "" "TOOL;TOOL_TARGET;PLUGINS;OUT" "SETS" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.sets)
  list(JOIN ARG_SETS "\n" listed)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${listed}\n" @ONLY)
  file(GLOB manifests ${ARG_PLUGINS}/*/manifest.json)
  set(outputs)
  foreach(set_file IN LISTS ARG_SETS)
    get_filename_component(type ${set_file} NAME_WE)
    list(APPEND outputs ${ARG_OUT}/${type}/Default_Profile/manifest.json)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "QT_LOGGING_RULES=*.debug=false"
            ${ARG_TOOL} --plugins ${ARG_PLUGINS} --out ${ARG_OUT} ${ARG_SETS}
    DEPENDS ${ARG_TOOL_TARGET} ${ARG_SETS} ${list_file} ${manifests}
    COMMENT "Writing the default profile sets of the devices"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set_property(TARGET ${target} PROPERTY TAVELO_SETS_LIST ${list_file})
endfunction()
