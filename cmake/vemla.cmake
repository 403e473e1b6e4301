# Automoc runs again only when a file it scanned last time changed, so a header added to a
# folder would go without its moc until a clean build. Each target therefore carries a header
# of its own that lists the target's files, rewritten only when the list changes: automoc
# scans it like any header, and a new file in the folder makes automoc run again.
function(vemla_autogen_follows_sources name)
  get_target_property(sources ${name} SOURCES)
  list(TRANSFORM sources PREPEND "// ")
  string(JOIN "\n" content ${sources})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_files.h)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "${content}\n")
  target_sources(${name} PRIVATE ${list_file})
endfunction()

# Stops the configuration at a file of the list that has an include whose quoted or bracketed
# name matches `name` (a regular expression), saying `why`.
function(forbid_includes name why)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} found REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${name}")
    if(found)
      message(FATAL_ERROR "${source} has ${found}: ${why}")
    endif()
  endforeach()
endfunction()

# vemla_library(NAME [WINDOWS] [DEPS target...] [EXCLUDE file...])
# One library per source folder, made of every .cpp/.h in the folder and its subfolders, except
# a subfolder with a CMakeLists.txt of its own (a library of its own) and the EXCLUDEd files
# (named from the folder).
#
# The line between the windows and what runs below them is drawn by the folders and kept by
# linking: a subsystem's folder is its data library (operations, report builders, values),
# which links QtCore and the data libraries only; its windows/ subfolder is its windows
# library, above it. Qt Widgets is not in a data library's link interface, so a widget header
# is not on its include path. As every library shares src/ as its include folder, a data
# library's configuration also stops at an include of a header of a windows/ folder or of the
# main window, and at a Qt Widgets or Qt Gui header named through Qt's own folder
# (<QtWidgets/...>), which that folder would still find. A library of windows and widgets
# (a windows/ folder, main_window, the platform's controls) says WINDOWS.
function(vemla_library name)
  cmake_parse_arguments(ARG "WINDOWS" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(subfolder ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
  endforeach()
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(NOT ARG_WINDOWS)
    forbid_includes("(([a-z_]+/)+windows/|main_window/|Qt(Widgets|Gui)/)"
                    "a window's header; a data library links QtCore and the data libraries only"
                    ${sources})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vemla_autogen_follows_sources(${name})
endfunction()

# What every test program runs with: Qt's offscreen platform, its messages about it left out.
set(vemla_test_environment "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false")

# vemla_test(NAME [WITHOUT_WINDOWS] [DEPS target...])
# One test program per test folder, made of every .cpp in the folder; it runs under the
# offscreen Qt platform so that window tests need no display. A program that links the fixtures
# (the windows) installs the message window's reporter before its tests (support/test_seams.h).
# A WITHOUT_WINDOWS program links no Qt Widgets: its main makes a QCoreApplication only.
function(vemla_test name)
  cmake_parse_arguments(ARG "WITHOUT_WINDOWS" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  if(ARG_WITHOUT_WINDOWS)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vemla_test_support_without_windows)
  else()
    if(vemla_test_fixtures IN_LIST ARG_DEPS)
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/seams/window_seams.cpp)
    else()
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/seams/no_seams.cpp)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} vemla_test_support GTest::gtest GTest::gmock)
  endif()
  vemla_autogen_follows_sources(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${vemla_test_environment}"
    TIMEOUT 600)
endfunction()

# vemla_test_suites_apart(NAME SUITE...)
# Each SUITE (a gtest test suite of program NAME) runs as a test of its own, NAME_SUITE, and no
# longer with the rest of NAME: long sweeps run beside the other tests instead of one after the
# other in one program. A sweep takes about a minute; under the sanitizers (scripts/test
# --sanitize), with every test program running at once, up to ten times that. A SUITE written
# SUITE:N runs as N tests, NAME_SUITE_1 to NAME_SUITE_N, side by side, each taking every N-th of
# the suite's tests (gtest's shards); a "/" of a suite's name (Instances/Suite, of
# parameterized tests) is "_" in the names of the tests.
function(vemla_test_suites_apart name)
  set(excluded "")
  foreach(entry IN LISTS ARGN)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 suite)
    list(LENGTH parts given)
    set(shards 1)
    if(given GREATER 1)
      list(GET parts 1 shards)
    endif()
    string(REPLACE "/" "_" test "${name}_${suite}")
    foreach(shard RANGE 1 ${shards})
      set(environment "${vemla_test_environment}")
      set(shard_test ${test})
      if(shards GREATER 1)
        math(EXPR index "${shard} - 1")
        list(APPEND environment "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
        set(shard_test ${test}_${shard})
      endif()
      add_test(NAME ${shard_test} COMMAND ${name} --gtest_filter=${suite}.*)
      set_tests_properties(${shard_test} PROPERTIES
        ENVIRONMENT "${environment}"
        TIMEOUT 1800)
    endforeach()
    list(APPEND excluded "${suite}.*")
  endforeach()
  list(JOIN excluded ":" filter)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${filter}")
endfunction()

# vemla_test_acquisitions(NAME FILTER)
# The tests of program NAME that acquire images from SANE's "test" backend (FILTER, a gtest
# filter) run as a test of their own, NAME_acquisitions, and no longer with the rest of NAME.
# SANE's test backend (libsane 1.2.1) ends a frame by cancelling its reader thread
# asynchronously and waiting for it; now and then the cancelled thread waits at its end for a
# lock of the allocator that nothing releases any more (seen once in some thousand frames, more
# often under load), and the frame's last read never returns. An attempt of those tests that has
# not ended after a minute is stopped and tried again, three attempts at most; a failure is not
# tried again.
function(vemla_test_acquisitions name filter)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${filter}")
  add_test(NAME ${name}_acquisitions
    COMMAND ${CMAKE_SOURCE_DIR}/tests/support/retry_on_hang.sh 60 3 $<TARGET_FILE:${name}>
            --gtest_filter=${filter})
  set_tests_properties(${name}_acquisitions PROPERTIES
    ENVIRONMENT "${vemla_test_environment}"
    TIMEOUT 300)
  # Under AddressSanitizer (scripts/test --sanitize), SANE's test backend leaves what it leaks
  # unnamed once libsane has unloaded it: the allocations' stacks are taken whole, so that they
  # reach libsane's own frames, which scripts/sanitize-leaks.supp names.
  set_property(TEST ${name} ${name}_acquisitions APPEND PROPERTY ENVIRONMENT_MODIFICATION
               "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  # The acquisitions themselves check no leaks: the backend's reader thread, when it outlives
  # its cancelled frame under load, leaves a buffer whose every frame lies in the unloaded
  # backend, which no suppression can name. Every other check of the sanitizers stays on.
  set_property(TEST ${name}_acquisitions APPEND PROPERTY ENVIRONMENT_MODIFICATION
               "ASAN_OPTIONS=string_append::detect_leaks=0")
endfunction()
