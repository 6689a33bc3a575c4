# Lexer, parser object, parser messages and the LALR(1) parse driver (included by this folder's
# CMakeLists.txt). The parse tables and action code are generated from gram.y by byacc at build time.
find_program(BYACC_EXECUTABLE NAMES byacc REQUIRED)
set(BM_PARSER_DIR ${CMAKE_CURRENT_LIST_DIR})

set(BM_GRAM_DIR ${CMAKE_CURRENT_BINARY_DIR}/gram)
add_custom_command(
  OUTPUT ${BM_GRAM_DIR}/gram_tables.inc ${BM_GRAM_DIR}/gram_actions.inc ${BM_GRAM_DIR}/gram_rules.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BM_GRAM_DIR}
  # -r: tables and code in separate files; -l: no #line directives. %expect in gram.y makes byacc fail
  # when the grammar's conflicts change.
  COMMAND ${BYACC_EXECUTABLE} -r -l -b ${BM_GRAM_DIR}/gram ${BM_PARSER_DIR}/gram.y
  COMMAND ${CMAKE_COMMAND} -DTABLES=${BM_GRAM_DIR}/gram.tab.c -DCODE=${BM_GRAM_DIR}/gram.code.c
          -DOUT_DIR=${BM_GRAM_DIR} -P ${BM_PARSER_DIR}/gram_extract.cmake
  DEPENDS ${BM_PARSER_DIR}/gram.y ${BM_PARSER_DIR}/gram_extract.cmake
  COMMENT "Generating the Java parse tables from gram.y"
  VERBATIM)

# gramtables unfolds the packed tables into the dense ones the driver reads (gram_driver_tables.inc) and
# makes the action code one complete labelled block per rule (gram_driver_actions.inc, gram_driver_labels.inc).
add_executable(gramtables ${BM_PARSER_DIR}/gramtables.cpp ${BM_GRAM_DIR}/gram_tables.inc ${BM_GRAM_DIR}/gram_rules.inc)
target_include_directories(gramtables PRIVATE ${BM_GRAM_DIR})
add_custom_command(
  OUTPUT ${BM_GRAM_DIR}/gram_driver_tables.inc ${BM_GRAM_DIR}/gram_driver_actions.inc
         ${BM_GRAM_DIR}/gram_driver_labels.inc
  COMMAND gramtables ${BM_GRAM_DIR}/gram_actions.inc ${BM_GRAM_DIR}/gram_driver_tables.inc
          ${BM_GRAM_DIR}/gram_driver_actions.inc ${BM_GRAM_DIR}/gram_driver_labels.inc
  DEPENDS gramtables ${BM_GRAM_DIR}/gram_actions.inc
  COMMENT "Unfolding the Java parse tables for the driver"
  VERBATIM)

add_library(bm_parser STATIC
  ${BM_PARSER_DIR}/InputStream.cpp
  ${BM_PARSER_DIR}/JavaLexer.cpp
  ${BM_PARSER_DIR}/JavaParser.cpp
  ${BM_PARSER_DIR}/JavaParserDriver.cpp
  ${BM_PARSER_DIR}/JavaParserMessage.cpp
  ${BM_GRAM_DIR}/gram_tables.inc
  ${BM_GRAM_DIR}/gram_actions.inc
  ${BM_GRAM_DIR}/gram_rules.inc
  ${BM_GRAM_DIR}/gram_driver_tables.inc
  ${BM_GRAM_DIR}/gram_driver_actions.inc
  ${BM_GRAM_DIR}/gram_driver_labels.inc)
target_include_directories(bm_parser PUBLIC ${BM_PARSER_DIR} PRIVATE ${BM_GRAM_DIR})
target_link_libraries(bm_parser PUBLIC bm_semantic bm_classpath bm_messages bm_util)

# parsecheck: runs the lexer and driver over files and reports the rejected ones (not installed).
add_executable(parsecheck ${BM_PARSER_DIR}/parsecheck.cpp)
target_link_libraries(parsecheck PRIVATE bm_parser)

bm_add_test(lexer_test ${BM_PARSER_DIR}/JavaLexer_test.cpp LIBS bm_parser bm_testsupport)
bm_add_test(parser_test ${BM_PARSER_DIR}/JavaParser_test.cpp ${BM_PARSER_DIR}/JavaParserDriver_test.cpp
  ${BM_PARSER_DIR}/JavaParserMessage_test.cpp ${BM_PARSER_DIR}/gramtables_test.cpp ${BM_GRAM_DIR}/gram_driver_tables.inc
  LIBS bm_parser bm_testsupport)
target_include_directories(parser_test PRIVATE ${BM_GRAM_DIR})

# parsecheck's report: one REJECT line with the first error, then the summary (exit status 1).
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/parsecheck_good.java "class A {\n}\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/parsecheck_bad.java "class A {\n}\n}\n")
add_test(NAME parser_parsecheck_report
  COMMAND parsecheck ${CMAKE_CURRENT_BINARY_DIR}/parsecheck_good.java ${CMAKE_CURRENT_BINARY_DIR}/parsecheck_bad.java)
set_tests_properties(parser_parsecheck_report PROPERTIES PASS_REGULAR_EXPRESSION
  "^REJECT [^\n]*/parsecheck_bad.java:3: syntax error\nparsed 2 files, 5 lines, 26 bytes: 1 accepted, 1 rejected in [0-9.]+ s \\([0-9.]+ MB/s\\)\n$")

# The corpus test: every file of the real-world corpus is accepted, with doc comments skipped and with
# them delivered to the grammar. scripts/corpus fetches the corpus once into a cache folder ($BM_CORPUS,
# default /var/tmp/brightmoss-corpus) and prints the folder.
add_test(NAME parser_corpus
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/corpus/parse $<TARGET_FILE:parsecheck> ${CMAKE_CURRENT_BINARY_DIR}/corpus.list)
set_tests_properties(parser_corpus PROPERTIES TIMEOUT 900)

# Throughput of the lexer alone and of lexer plus driver over the corpus (run by hand, release build).
add_executable(parser_benchmark ${BM_PARSER_DIR}/ParserBenchmark.cpp)
target_link_libraries(parser_benchmark PRIVATE bm_parser benchmark::benchmark)
target_compile_definitions(parser_benchmark PRIVATE BM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
