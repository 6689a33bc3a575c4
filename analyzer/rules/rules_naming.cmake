# The naming rules: declared names of classes, interfaces, fields, methods, local variables, parameters
# and exception classes against the regular expressions of the options.
add_library(bm_rules_naming STATIC
  ${CMAKE_CURRENT_LIST_DIR}/NamingRule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule18Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule19Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule20Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule21Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule22Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule23Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule24Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule25Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule26Visitor.cpp)
target_link_libraries(bm_rules_naming PUBLIC bm_rules_base)

bm_add_test(rules_naming_test ${CMAKE_CURRENT_LIST_DIR}/rules_naming_test.cpp
  LIBS bm_rules_naming bm_rules_testsupport)
