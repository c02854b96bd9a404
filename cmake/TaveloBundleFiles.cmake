# Every step that puts files into the application bundle goes through this one helper, so that
# the bundle holds what the current build makes and nothing an earlier build made. Each step
# keeps the list of the bundle files it wrote (<build>/bundle-files/<step>.files); on each build it
# removes the files of its previous list that it no longer makes, and the folders that leaves
# empty. A file another step wrote is on that step's list, not this one's, so a step never removes
# it, even from a folder both write into.
#
# tavelo_bundle_files(<step> DEST <folder> [FROM <folder>] [FILES <name> <file>...]
#                     [BUILT <file>...] [DEPENDS <target or file>...])
#   FROM     every file under the folder, copied to the same place under DEST (read at build time,
#            so a file added to it or deleted from it counts on the next build)
#   FILES    pairs: a file's name under DEST and the file copied there
#   BUILT    files under DEST that the build writes there itself (a linker's output, a link):
#            listed, so that the step removes them once the build no longer makes them
#   DEPENDS  targets that run before the step, files whose change reruns it
#
# Run as a script (cmake -P) it is the step itself: DEST, FROM, ENTRIES (the step's files, one
# "<destination>\t<source>" a line, the source empty for a BUILT file) and STAMP (its list).

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.21)
  set(copies)
  set(names)
  set(folders)
  if(FROM)
    file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE ${FROM} ${FROM}/*)
    foreach(rel IN LISTS found)
      if(IS_DIRECTORY ${FROM}/${rel})
        list(APPEND folders ${DEST}/${rel})
      else()
        list(APPEND copies ${DEST}/${rel} ${FROM}/${rel})
        list(APPEND names ${DEST}/${rel})
      endif()
    endforeach()
  endif()
  file(STRINGS ${ENTRIES} lines)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "\t" tab)
    if(tab LESS 0)
      continue()
    endif()
    string(SUBSTRING "${line}" 0 ${tab} to)
    math(EXPR after "${tab} + 1")
    string(SUBSTRING "${line}" ${after} -1 from)
    list(APPEND names ${to})
    if(NOT from STREQUAL "")
      list(APPEND copies ${to} ${from})
    endif()
  endforeach()

  set(old)
  if(EXISTS ${STAMP})
    file(STRINGS ${STAMP} old)
  endif()
  # Until this run is done, its list holds both: a run cut short leaves nothing unlisted.
  set(both ${old} ${names})
  list(REMOVE_DUPLICATES both)
  list(JOIN both "\n" text)
  file(WRITE ${STAMP} "${text}\n")

  foreach(gone IN LISTS old)
    if(gone IN_LIST names)
      continue()
    endif()
    file(REMOVE ${gone})
    # The folders it leaves empty go too, up to DEST. rmdir removes a folder only while it is
    # empty, so a file another step writes there meanwhile stays.
    get_filename_component(folder ${gone} DIRECTORY)
    string(LENGTH "${DEST}/" length)
    string(SUBSTRING "${folder}/" 0 ${length} start)
    while(start STREQUAL "${DEST}/" AND NOT folder STREQUAL DEST)
      execute_process(COMMAND rmdir -- ${folder} RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
      if(NOT kept EQUAL 0)
        break()
      endif()
      get_filename_component(folder ${folder} DIRECTORY)
      string(SUBSTRING "${folder}/" 0 ${length} start)
    endwhile()
  endforeach()

  file(MAKE_DIRECTORY ${DEST} ${folders})
  while(copies)
    list(POP_FRONT copies to from)
    get_filename_component(folder ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${from} ${to} ONLY_IF_DIFFERENT)
  endwhile()

  list(JOIN names "\n" text)
  file(WRITE ${STAMP} "${text}\n")
  return()
endif()

function(tavelo_bundle_files step)
  cmake_parse_arguments(ARG "" "DEST;FROM" "FILES;BUILT;DEPENDS" ${ARGN})
  set(entries "")
  set(pairs ${ARG_FILES})
  while(pairs)
    list(POP_FRONT pairs name file)
    string(APPEND entries "${ARG_DEST}/${name}\t${file}\n")
  endwhile()
  foreach(file IN LISTS ARG_BUILT)
    string(APPEND entries "${file}\t\n")
  endforeach()
  set(lists ${CMAKE_BINARY_DIR}/bundle-files)
  file(GENERATE OUTPUT ${lists}/${step}.entries CONTENT "${entries}")

  set(file_depends ${lists}/${step}.entries)
  set(target_depends)
  foreach(dependency IN LISTS ARG_DEPENDS)
    if(TARGET ${dependency})
      list(APPEND target_depends ${dependency})
    else()
      list(APPEND file_depends ${dependency})
    endif()
  endforeach()
  add_custom_target(${step} ALL
    COMMAND ${CMAKE_COMMAND} -DDEST=${ARG_DEST} -DFROM=${ARG_FROM} -DENTRIES=${lists}/${step}.entries
            -DSTAMP=${lists}/${step}.files -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${file_depends}
    COMMENT "Bringing ${step} into the bundle"
    VERBATIM)
  if(target_depends)
    add_dependencies(${step} ${target_depends})
  endif()
  set_property(GLOBAL APPEND PROPERTY TAVELO_BUNDLE_STEPS ${step})
endfunction()
