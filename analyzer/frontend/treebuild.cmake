# Tree building and the parse engine (included at the end of this folder's CMakeLists.txt, after
# parser.cmake): the grammar actions' helpers, name classification, the parse engine, and their tests.
set(BM_TREEBUILD_DIR ${CMAKE_CURRENT_LIST_DIR})

# TreeDump writes a tree as text, for the tests and for resolve_corpus --dump.
target_sources(bm_parser PRIVATE
  ${BM_TREEBUILD_DIR}/JavaParseEngine.cpp
  ${BM_TREEBUILD_DIR}/JavaParserActions.cpp
  ${BM_TREEBUILD_DIR}/JavaParserNames.cpp
  ${BM_TREEBUILD_DIR}/TreeDump.cpp)

bm_add_test(treebuild_test
  ${BM_TREEBUILD_DIR}/TreeBuild_test.cpp
  ${BM_TREEBUILD_DIR}/JavaParseEngine_test.cpp
  LIBS bm_parser bm_testsupport)

# treecheck: parses files into trees with the parse engine and reports throughput and tree memory.
add_executable(treecheck ${BM_TREEBUILD_DIR}/treecheck.cpp)
target_link_libraries(treecheck PRIVATE bm_parser)

# Every corpus file becomes a tree, without any message, with doc comments delivered to the grammar and
# skipped. The class path holds rt7.jar and the corpus's source roots, as a user names them.
add_test(NAME treebuild_corpus
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/corpus/treebuild $<TARGET_FILE:treecheck>
          ${CMAKE_CURRENT_BINARY_DIR}/treebuild_corpus.list)
set_tests_properties(treebuild_corpus PROPERTIES TIMEOUT 900)
