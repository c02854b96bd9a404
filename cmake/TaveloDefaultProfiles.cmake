# tavelo_default_profile_sets(<target> TOOL <program> [TOOL_TARGET <target>] PLUGINS <folder> OUT <folder>
#                             SETS <description>...)
# Writes the default profile set of each description (named <type>.json) into
# OUT/<type>/Default_Profile: the defprofilegen TOOL writes them into the build tree, removing there
# the sets the list no longer names, and the bundle step of tavelo_bundle_files brings that folder
# into OUT, removing from OUT what it brought earlier and no longer has: the bundle holds what
# this build's list makes and nothing an earlier list made. The list is written to <target>.sets
# in the build tree (one description a line, the file the target's TAVELO_SETS_LIST property
# names); it is rewritten only when it changes, and a change reruns the tool whatever the
# generator.
include(TaveloBundleFiles)
function(tavelo_default_profile_sets target)
  cmake_parse_arguments(ARG "" "TOOL;TOOL_TARGET;PLUGINS;OUT" "SETS" ${ARGN})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.sets)
  set(written ${CMAKE_CURRENT_BINARY_DIR}/${target}.out)
  list(JOIN ARG_SETS "\n" listed)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${listed}\n" @ONLY)
  file(GLOB manifests ${ARG_PLUGINS}/*/manifest.json)
  set(outputs)
  foreach(set_file IN LISTS ARG_SETS)
    get_filename_component(type ${set_file} NAME_WE)
    list(APPEND outputs ${written}/${type}/Default_Profile/manifest.json)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "QT_LOGGING_RULES=*.debug=false"
            ${ARG_TOOL} --plugins ${ARG_PLUGINS} --out ${written} ${ARG_SETS}
    DEPENDS ${ARG_TOOL_TARGET} ${ARG_SETS} ${list_file} ${manifests}
    COMMENT "Writing the default profile sets of the devices"
    VERBATIM)
  add_custom_target(${target}_written ALL DEPENDS ${outputs})
  tavelo_bundle_files(${target} DEST ${ARG_OUT} FROM ${written} DEPENDS ${target}_written)
  set_property(TARGET ${target} PROPERTY TAVELO_SETS_LIST ${list_file})
endfunction()
