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
target_link_libraries(bm_resolve PUBLIC bm_semantic bm_classpath bm_frontend bm_messages bm_util)
# The parse engine (JavaParseEngine) is defined by the parser library, which the program links; the
# resolver's unit tests link a parser-less engine of their own instead (ResolveTestSupport.cpp).

if(EXISTS ${BM_RESOLVE_DIR}/ResolveVisitor_test.cpp)
  bm_add_test(resolve_test
    ${BM_RESOLVE_DIR}/ResolveVisitor_test.cpp
    ${BM_RESOLVE_DIR}/ResolveTestSupport.cpp
    LIBS bm_resolve)
endif()
