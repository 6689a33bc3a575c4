# Evaluation: run-time clients, dispatchers, combined enforcement and violation text; libuserrules;
# the evaluation host, its tests and the benchmark.
target_sources(bm_rules_engine PRIVATE
  ComboEnforcer.cpp
  Dispatcher.cpp
  EnforcerClient.cpp
  NodeClient.cpp
  OutputClient.cpp
  PropertyClients.cpp
  SetClient.cpp
)

# libuserrules: the engine for other hosts. It takes RegExp and stricmp from libpatmatch and nothing else of
# the utility library; its internal-error hook is its own (the analyser links the utility library's).
add_library(userrules SHARED $<TARGET_OBJECTS:bm_rules_engine> UserRulesHooks.cpp)
target_include_directories(userrules PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(userrules PUBLIC patmatch)
target_link_options(userrules PRIVATE -Wl,--no-undefined)

add_library(bm_rules_eval_testing STATIC testing/EvalHost.cpp)
target_link_libraries(bm_rules_eval_testing PUBLIC bm_rules_engine bm_rules_engine_testing)

bm_add_test(rules_eval_test
  ClientCreator_test.cpp ComboEnforcer_test.cpp ComponentSlots_test.cpp NodeClient_test.cpp OutputClient_test.cpp
  PropertyClients_test.cpp RuleEnforcerLoad_test.cpp SetClient_test.cpp
  LIBS bm_rules_eval_testing)

# A host linked only against libuserrules and libpatmatch, and the test that runs it and checks the
# library's undefined dynamic symbols.
add_executable(userrules_host testing/UserRulesHost.cpp)
target_link_libraries(userrules_host PRIVATE userrules patmatch)
bm_add_test(userrules_library_test UserRulesLibrary_test.cpp LIBS bm_rules_eval_testing bm_testsupport)
add_dependencies(userrules_library_test userrules_host)
target_compile_definitions(userrules_library_test PRIVATE
  USERRULES_HOST="$<TARGET_FILE:userrules_host>" USERRULES_LIBRARY="$<TARGET_FILE:userrules>"
  PATMATCH_LIBRARY="$<TARGET_FILE:patmatch>")

add_executable(rules_eval_benchmark EvaluationBenchmark.cpp)
target_link_libraries(rules_eval_benchmark PRIVATE bm_rules_eval_testing benchmark::benchmark)
