# The analyser's program entry, driver, output layouts and analysis run (bm_entry), and the program
# brightmossjava: the top of the analyser, over the front end, the resolution pass, the built-in rules and
# the user-rule binding. Included by this folder's CMakeLists.txt.
add_library(bm_entry STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AnalyserMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeclarationCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTessel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LargeStack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportFileStrategy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesOnList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRuleChecker.cpp)
target_include_directories(bm_entry PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bm_entry PUBLIC bm_rules bm_rulebinding bm_resolve bm_parser bm_semantic bm_classpath
  bm_options bm_quell bm_messages bm_util ZLIB::ZLIB Threads::Threads)

add_executable(brightmossjava ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
target_link_libraries(brightmossjava PRIVATE bm_entry)
install(TARGETS brightmossjava RUNTIME DESTINATION bin)

bm_add_test(entry_driver_test
  ${CMAKE_CURRENT_LIST_DIR}/RulesOnList_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LargeStack_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTessel_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselRun_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunEngine_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportFileStrategy_test.cpp
  LIBS bm_entry bm_testsupport)
