# Helpers that give every library and test of the suite the same options.
include_guard(GLOBAL)

set(TAVELO_WARNINGS -Wall -Wextra)

# Most of a library's compile time goes to reading the same Qt and project headers again for
# each of its files: compiled in batches, a library reads them once per batch. Turn it off to
# rebuild single files faster while working on one library.
option(TAVELO_UNITY_BUILD "Compile each library's sources in batches" ON)
set(TAVELO_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per batch of a library's unity build")

# tavelo_add_library(<name> [SHARED] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...]
#                    [PUBLIC_INCLUDES ...] [LINK_INTO <program>])
# A static library (one per subsystem) whose own folder is its public include root.
# LINK_INTO records the library for a program that links every library recorded for it
# (tavelo_link_recorded), so subsystems can arrive without editing the program's target.
function(tavelo_add_library name)
  cmake_parse_arguments(ARG "SHARED" "LINK_INTO" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PUBLIC_INCLUDES" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_PUBLIC_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  target_compile_options(${name} PRIVATE ${TAVELO_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON POSITION_INDEPENDENT_CODE ON)
  if(TAVELO_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${TAVELO_UNITY_BATCH_SIZE})
    # X11's headers define macros (None, Bool, Status, ...) that break any Qt header read after
    # them in the same batch, and GIO's have a member named like Qt's `signals` macro: a file
    # that includes either is compiled on its own.
    foreach(source IN LISTS ARG_SOURCES)
      get_filename_component(path ${source} ABSOLUTE)
      if(path MATCHES "\\.(cpp|cc|cxx)$" AND EXISTS ${path})
        file(STRINGS ${path} x11_include REGEX "^[ \t]*#[ \t]*include[ \t]*<(X11|gio|glib)/" LIMIT_COUNT 1)
        if(x11_include)
          set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endif()
    endforeach()
  endif()
  if(ARG_LINK_INTO)
    set_property(GLOBAL APPEND PROPERTY TAVELO_LIBS_OF_${ARG_LINK_INTO} ${name})
  endif()
endfunction()

# tavelo_link_cycle(<program> <lib>...): libraries recorded for <program> that need each other by
# design; tavelo_link_recorded links them as one group that the linker rescans. Call once per
# group, before tavelo_link_recorded.
function(tavelo_link_cycle program)
  string(JOIN "," group ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TAVELO_CYCLES_OF_${program} "${group}")
endfunction()

# Links <program> with every library recorded for it; call after the libraries are added. Each
# library names what it needs, so apart from the groups of tavelo_link_cycle one pass of the
# linker in dependency order suffices.
function(tavelo_link_recorded program)
  get_property(libs GLOBAL PROPERTY TAVELO_LIBS_OF_${program})
  get_property(cycles GLOBAL PROPERTY TAVELO_CYCLES_OF_${program})
  foreach(group IN LISTS cycles)
    string(REPLACE "," ";" members "${group}")
    list(REMOVE_ITEM libs ${members})
    target_link_libraries(${program} PRIVATE "$<LINK_GROUP:RESCAN,${group}>")
  endforeach()
  if(libs)
    target_link_libraries(${program} PRIVATE ${libs})
  endif()
endfunction()

# For a test that lays the main window out at the sizes it asks for, in ENVIRONMENT: an offscreen
# screen of a desktop's size. The plug-in's own screen is 800 x 800, and on a screen smaller than
# the window's minimum the window fits the screen's free area (tests/e2e/tst_windowsizes.cpp).
set(TAVELO_DESKTOP_SCREEN QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/offscreen-screen.json)
# A small laptop's screen less a 40 px panel: the free area of 1024 x 600, on which the window's
# pages and dialogs scroll.
set(TAVELO_SMALL_SCREEN QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/offscreen-screen-small.json)

# A test that links one of these libraries shows the program's windows: its program records every
# text it asks the translators for (tavelo_record_asked_texts), and tst_windowtexts holds each
# against the shipped languages.
set(TAVELO_WINDOW_LIBS tavelo_mainwindow tavelo_editors tavelo_popring tavelo_settings tavelo_profileui tavelo_widgetkit
  tavelo_accessorypanels tavelo_hotkeywidgets tavelo_trayicon tavelo_actionring tavelo_pluginpanel tavelo_marketplace
  tavelo_accountdialog tavelo_tikora tavelo_tikorapanels tavelo_tikoraeditors tavelo_tikoraonboarding)
set(TAVELO_ASKED_TEXTS_DIR ${CMAKE_BINARY_DIR}/tests/asked-texts)

# tavelo_record_asked_texts(<test> <program>): the test's run of <program> records the texts it
# asks for into a file of the test's own (tests/common/askedtextsrecorder.cpp). The runs set up the
# fixture tavelo_asked_texts, which the check that reads the records requires. Call it in the
# folder that adds the test, after its ENVIRONMENT is set.
function(tavelo_record_asked_texts test program)
  if(NOT TARGET tavelo_asked_texts_recorder)
    return()
  endif()
  get_target_property(recording ${program} TAVELO_RECORDS_ASKED_TEXTS)
  if(NOT recording)
    target_link_libraries(${program} PRIVATE tavelo_asked_texts_recorder)
    set_target_properties(${program} PROPERTIES TAVELO_RECORDS_ASKED_TEXTS ON)
  endif()
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TAVELO_ASKED_TEXTS=${TAVELO_ASKED_TEXTS_DIR}/${test}.json")
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_SETUP tavelo_asked_texts)
  set_property(GLOBAL APPEND PROPERTY TAVELO_ASKED_TEXTS_TESTS ${test})
endfunction()

# tavelo_add_test(<name> SOURCES ... [LIBS ...] [DATA_DIR dir] [XVFB] [ISOLATED] [OWN_PIDS] [TIMEOUT s]
#                 [ENVIRONMENT k=v ...])
# One Qt Test executable per unit, registered with CTest. Widgets run offscreen; XVFB runs the
# test on a real X server of its own (tests/run-on-xvfb) for X11 windows and XTest.
# TAVELO_TEST_DATA_DIR and TAVELO_BUILD_DIR reach the test as compile definitions.
function(tavelo_add_test name)
  # ISOLATED: the test program gets a network namespace of its own (tests/run-isolated), for a
  # test that must hold a fixed port alone while the rest of the suite runs beside it.
  # OWN_PIDS: the test program runs in a process id namespace of its own (tests/run-own-pids), for
  # a test that ends processes: it can reach none but its own.
  cmake_parse_arguments(ARG "XVFB;ISOLATED;OWN_PIDS" "DATA_DIR;TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_DATA_DIR)
    set(ARG_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  # The test programs, for the check that each one which ends processes has ids of its own.
  set_property(GLOBAL APPEND PROPERTY TAVELO_TEST_PROGRAMS ${name})
  # Its peers end with it however it ends (tests/common/testpeer).
  if(TARGET tavelo_test_peer)
    target_link_libraries(${name} PRIVATE tavelo_test_peer)
  endif()
  target_compile_options(${name} PRIVATE ${TAVELO_WARNINGS})
  # The module header <QtTest> reads every QtCore header again, about two CPU-seconds a source.
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} module_include REGEX "^[ \t]*#[ \t]*include[ \t]*<QtTest(/QtTest)?>" LIMIT_COUNT 1)
      if(module_include)
        message(WARNING "${source}: include <QTest> and the classes it uses (<QSignalSpy>, ...) instead of <QtTest>")
      endif()
    endif()
  endforeach()
  target_compile_definitions(${name} PRIVATE
    TAVELO_TEST_DATA_DIR="${ARG_DATA_DIR}"
    TAVELO_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  # The Qt 6 programs read the Qt modules from one precompiled header (tests/CMakeLists.txt);
  # the deck program's and the OBS module's tests are Qt 5 programs.
  if(TARGET tavelo_test_pch AND NOT ARG_LIBS MATCHES "Qt5::")
    target_precompile_headers(${name} REUSE_FROM tavelo_test_pch)
    # Loading the header costs about two CPU-seconds; the moc collection file of a test is
    # mostly empty (the test's own moc output is included by its source), so it goes without.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # Every test gets a home folder of its own (tests/with-own-home).
  set(home ${CMAKE_SOURCE_DIR}/tests/with-own-home)
  if(ARG_OWN_PIDS)
    list(APPEND home ${CMAKE_SOURCE_DIR}/tests/run-own-pids)
  endif()
  if(ARG_XVFB)
    add_test(NAME ${name} COMMAND ${home} ${CMAKE_SOURCE_DIR}/tests/run-on-xvfb $<TARGET_FILE:${name}>)
    set(platform QT_QPA_PLATFORM=xcb)
  else()
    if(ARG_ISOLATED)
      add_test(NAME ${name} COMMAND ${home} ${CMAKE_SOURCE_DIR}/tests/run-isolated $<TARGET_FILE:${name}>)
    else()
      add_test(NAME ${name} COMMAND ${home} $<TARGET_FILE:${name}>)
    endif()
    set(platform QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${platform};QT_LOGGING_RULES=*.debug=false;${ARG_ENVIRONMENT}")
  foreach(lib IN LISTS TAVELO_WINDOW_LIBS)
    if(lib IN_LIST ARG_LIBS)
      tavelo_record_asked_texts(${name} ${name})
      break()
    endif()
  endforeach()
  # Known slow tests (TAVELO_TEST_COSTS, name=seconds) start first in a fresh build tree.
  foreach(cost IN LISTS TAVELO_TEST_COSTS)
    if(cost MATCHES "^${name}=([0-9.]+)$")
      set_tests_properties(${name} PROPERTIES COST ${CMAKE_MATCH_1})
    endif()
  endforeach()
endfunction()

# tavelo_add_fuzzer(<name> SOURCES ... [LIBS ...])
# A libFuzzer program (clang only), built into tests/fuzz and never registered with CTest; its
# seed corpus is tests/fuzz/corpus/<name without "fuzz_">.
function(tavelo_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${TAVELO_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fuzz)
endfunction()
