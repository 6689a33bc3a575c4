# Expression rules: assignments, concatenation, casts and throws.
add_library(bm_rules_expressions STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Rule65Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule76Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule81Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule85Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule86Visitor.cpp)
target_link_libraries(bm_rules_expressions PUBLIC bm_rules_base bm_rules_statement_support)

bm_add_test(rules_expressions_test ${CMAKE_CURRENT_LIST_DIR}/rules_expressions_test.cpp
  LIBS bm_rules_expressions bm_rules_testsupport)
