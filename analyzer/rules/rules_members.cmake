# Declaration rules on interfaces, member order and variable names (included by this folder's CMakeLists.txt).
add_library(bm_rules_members STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Rule11Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule13Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule68Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule69Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule70Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule75Visitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rule96Visitor.cpp)
# The shared declaration rule support lives in the declaration rules library.
target_link_libraries(bm_rules_members PUBLIC bm_rules_base bm_rules_declarations)

bm_add_test(rules_members_test ${CMAKE_CURRENT_LIST_DIR}/rules_members_test.cpp
  LIBS bm_rules_members bm_rules_testsupport)
