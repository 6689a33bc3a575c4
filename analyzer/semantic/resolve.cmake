# The resolution pass (library bm_resolve): binds the names of parsed trees, types their expressions and
# chooses overloads. Included at the end of this folder's CMakeLists.txt.
set(BM_RESOLVE_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(bm_resolve STATIC
  ${BM_RESOLVE_DIR}/ResolveVisitor.cpp
  ${BM_RESOLVE_DIR}/ResolveTypes.cpp
  ${BM_RESOLVE_DIR}/ResolveDeclarations.cpp
  ${BM_RESOLVE_DIR}/ResolveStatements.cpp
  ${BM_RESOLVE_DIR}/ResolveExpressions.cpp
  ${BM_RESOLVE_DIR}/ResolveOverload.cpp
  ${BM_RESOLVE_DIR}/JavaResolverMessage.cpp
)
target_include_directories(bm_resolve PUBLIC ${BM_RESOLVE_DIR})
target_link_libraries(bm_resolve PUBLIC bm_parser bm_semantic bm_classpath bm_messages bm_util)
# The resolver asks the parse engine (JavaParseEngine, in the parser library) for the trees and the class path.

# Test support of the resolver's tests and the rule tests: the JDK class jar, the recording sink, the
# fixture annotations, the tree source of trees a test builds, and the run of the real parse engine over
# files that gives back their resolved trees (written by the front end's tree dump) and messages.
add_library(bm_semantic_testsupport STATIC
  ${BM_RESOLVE_DIR}/ResolveTestSupport.cpp
  ${BM_RESOLVE_DIR}/ResolveTestRun.cpp)
target_link_libraries(bm_semantic_testsupport PUBLIC bm_resolve bm_parser bm_testsupport)
target_compile_definitions(bm_semantic_testsupport PRIVATE BM_BINARY_DIR="${PROJECT_BINARY_DIR}")

bm_add_test(resolve_test ${BM_RESOLVE_DIR}/ResolveVisitor_test.cpp LIBS bm_semantic_testsupport)

# The annotated Java fixtures of tests/resolve, parsed and resolved by the real parse engine.
bm_add_test(resolve_fixtures_test
  ${BM_RESOLVE_DIR}/ResolveFixtures_test.cpp
  ${BM_RESOLVE_DIR}/UnboundNames_test.cpp
  ${BM_RESOLVE_DIR}/ResolveClassPath_test.cpp
  LIBS bm_semantic_testsupport)
bm_add_test(resolve_order_test ${BM_RESOLVE_DIR}/ResolveOrder_test.cpp LIBS bm_semantic_testsupport)
bm_add_test(resolve_once_test ${BM_RESOLVE_DIR}/ResolveOnce_test.cpp LIBS bm_semantic_testsupport)
# Parses and resolves a file set with parser warnings on; reports the warnings and the throughput.
add_executable(resolve_corpus ${BM_RESOLVE_DIR}/resolve_corpus.cpp)
target_link_libraries(resolve_corpus PRIVATE bm_resolve bm_parser)

# Every corpus file resolved with parser warnings on, rt7.jar and the corpus's source roots on the
# class path: the count of resolver warnings is pinned, so that a regression shows. The corpus is
# clean Java, so none is expected.
add_test(NAME resolve_corpus
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/corpus/resolve $<TARGET_FILE:resolve_corpus>
          ${CMAKE_CURRENT_BINARY_DIR}/resolve_corpus.list)
set_tests_properties(resolve_corpus PROPERTIES TIMEOUT 900)

# Resolving class bodies once per run changes nothing: the corpus resolved with each body resolved
# once and with every body resolved again by each resolver that reaches it (in its own unit's
# context) gives the same trees (types and bindings) and the same messages, with junit's jar behind
# the JUnit sources (classes in both forms) and without it.
add_test(NAME resolve_corpus_once
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/corpus/resolve-once $<TARGET_FILE:resolve_corpus>
          ${CMAKE_CURRENT_BINARY_DIR}/resolve_corpus_once)
set_tests_properties(resolve_corpus_once PROPERTIES TIMEOUT 900)

# What is bound must not depend on the order of the files: the large corpus's code bases (Xalan, JDOM and
# HttpClient, scripts/large-corpus) resolved with their files sorted, reversed and in four seeded shuffles,
# each run counting no resolver warning.
add_test(NAME resolve_large_orders
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/corpus/resolve-orders resolve $<TARGET_FILE:resolve_corpus>
          ${CMAKE_CURRENT_BINARY_DIR}/resolve_large_orders xalan jdom httpclient)
set_tests_properties(resolve_large_orders PROPERTIES TIMEOUT 1200)
