# Tree tests shared by the statement and expression rules.
add_library(bm_rules_statement_support STATIC ${CMAKE_CURRENT_LIST_DIR}/StatementRuleSupport.cpp)
target_link_libraries(bm_rules_statement_support PUBLIC bm_rules_base)

# Statement rules: for and if bodies, switch statements, stream closing.
add_library(bm_rules_statements STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Rule03Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule16Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule31Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule53Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule54Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule60Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule63Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule78Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule97Visitor.cpp)
target_link_libraries(bm_rules_statements PUBLIC bm_rules_base bm_rules_statement_support)

bm_add_test(rules_statements_test ${CMAKE_CURRENT_LIST_DIR}/rules_statements_test.cpp
  LIBS bm_rules_statements bm_rules_testsupport)
