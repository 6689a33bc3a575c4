# Declaration rules: hidden fields and static methods, exception declarations, Javadoc tags and field
# initialisation (Rule05, Rule06, Rule07, Rule34, Rule41, Rule72, Rule73), and the support the declaration
# and member rules share.
add_library(bm_rules_declarations STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DeclarationRuleSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule05Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule06Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule07Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule34Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule41Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule72Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule73Visitor.cpp)
target_link_libraries(bm_rules_declarations PUBLIC bm_rules_base)

bm_add_test(rules_declarations_test ${CMAKE_CURRENT_LIST_DIR}/rules_declarations_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeclarationRuleSupport_test.cpp LIBS bm_rules_declarations bm_rules_testsupport)
