# The analyser's program entry, driver, output layouts and analysis run (bm_entry), and the program
# brightmossjava. Included by this folder's CMakeLists.txt.
add_library(bm_entry STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AnalyserMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuiltinRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeclarationCounter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTessel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselRun.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LargeStack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesOnList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserRuleChecker.cpp)
target_include_directories(bm_entry PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bm_entry PUBLIC bm_driver bm_messages bm_quell bm_util ZLIB::ZLIB Threads::Threads)
# The front end, semantic model, rules and user-rule libraries join once they exist (resolved when the
# build is generated, so folders added after this one count too).
foreach(lib bm_frontend bm_semantic bm_classpath bm_parser bm_resolve bm_rules bm_userrules bm_rulebinding)
  target_link_libraries(bm_entry PUBLIC $<TARGET_NAME_IF_EXISTS:${lib}>)
endforeach()
# With the parser (and its parse engine) and the resolution pass, the run parses for real.
if(TARGET bm_parser AND TARGET bm_resolve)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/RunEngine.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    BM_WITH_PARSE_ENGINE=1)
endif()

add_executable(brightmossjava ${CMAKE_CURRENT_LIST_DIR}/Main.cpp)
target_link_libraries(brightmossjava PRIVATE bm_entry)
install(TARGETS brightmossjava RUNTIME DESTINATION bin)

bm_add_test(entry_driver_test
  ${CMAKE_CURRENT_LIST_DIR}/RulesOnList_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LargeStack_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTessel_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JavaTesselRun_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParseEngineAdapter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuiltinRules_test.cpp
  LIBS bm_entry bm_testsupport)
