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

# vemla_library(NAME [DEPS target...])
# One library per source folder, made of every .cpp/.h in the folder (and its subfolders).
function(vemla_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vemla_autogen_follows_sources(${name})
endfunction()

# vemla_test(NAME [DEPS target...])
# One test program per test folder, made of every .cpp in the folder; it runs under the
# offscreen Qt platform so that window tests need no display.
function(vemla_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vemla_test_support GTest::gtest GTest::gmock)
  vemla_autogen_follows_sources(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 600)
endfunction()
