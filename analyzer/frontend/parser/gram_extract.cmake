# Turns byacc's output for gram.y into three files: gram_tables.inc (the nine parse tables as 16-bit arrays
# and the automaton's constants, which the parse driver includes), gram_actions.inc (the action code of each
# production as the cases of a switch) and gram_rules.inc (which productions have action code, and which only
# pass their one right-hand value up); from these gramtables makes the driver's dense tables and action
# blocks. Run as: cmake -DTABLES=.. -DCODE=.. -DOUT_DIR=.. -P this file.
file(READ "${TABLES}" tables)
file(READ "${CODE}" code)

set(out "// Generated from gram.y by byacc and gram_extract.cmake: do not edit.\n")
foreach(name yylhs yylen yydefred yydgoto yysindex yyrindex yygindex yytable yycheck)
  if(NOT tables MATCHES "const YYINT ${name}\\[\\] = {([^}]*)};")
    message(FATAL_ERROR "table ${name} not found in ${TABLES}")
  endif()
  set(values "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "-?[0-9]+" numbers "${values}")
  foreach(n IN LISTS numbers)
    if(n GREATER 32767 OR n LESS -32768)
      message(FATAL_ERROR "table ${name} holds ${n}, which does not fit 16 bits")
    endif()
  endforeach()
  string(STRIP "${values}" values)
  string(APPEND out "const int16_t ${name}[] = {${values}};\n")
endforeach()
foreach(constant YYFINAL YYTABLESIZE YYMAXTOKEN)
  if(NOT code MATCHES "#define ${constant} ([0-9]+)")
    message(FATAL_ERROR "${constant} not found in ${CODE}")
  endif()
  string(APPEND out "constexpr int ${constant} = ${CMAKE_MATCH_1};\n")
endforeach()
file(WRITE "${OUT_DIR}/gram_tables.inc.new" "${out}")
file(COPY_FILE "${OUT_DIR}/gram_tables.inc.new" "${OUT_DIR}/gram_tables.inc" ONLY_IF_DIFFERENT)

# The actions: everything between "switch (yyn)" "{" and the skeleton's "default:" of that switch. byacc
# writes a right-hand value as yystack.l_mark[k]; the driver's value-stack pointer is yyvsp.
string(FIND "${code}" "    switch (yyn)\n    {\n" start)
if(start LESS 0)
  message(FATAL_ERROR "action switch not found in ${CODE}")
endif()
math(EXPR start "${start} + 23")
string(SUBSTRING "${code}" ${start} -1 rest)
string(FIND "${rest}" "    default:\n        break;\n    }" end)
if(end LESS 0)
  message(FATAL_ERROR "end of the action switch not found in ${CODE}")
endif()
string(SUBSTRING "${rest}" 0 ${end} actions)
string(REPLACE "yystack.l_mark" "yyvsp" actions "${actions}")

# For the driver's shortcut: the productions that have action code at all, and those whose action only
# hands the value of their single right-hand symbol up unchanged ("$$ = $1" through the same member).
string(REGEX MATCHALL "case [0-9]+:\n" cases "${actions}")
set(withAction "")
foreach(c IN LISTS cases)
  string(REGEX MATCH "[0-9]+" n "${c}")
  list(APPEND withAction ${n})
endforeach()
# (CMake lists are separated by ';': the matches come from a copy that has '#' in its place.)
string(REPLACE ";" "#" plain "${actions}")
string(REGEX MATCHALL "case [0-9]+:\n\t{ yyval\\.[a-zA-Z]+ = yyvsp\\[0\\]\\.[a-zA-Z]+# }\nbreak#" copies "${plain}")
set(passUp "")
foreach(c IN LISTS copies)
  if(NOT c MATCHES "case ([0-9]+):\n\t{ yyval\\.([a-zA-Z]+) = yyvsp\\[0\\]\\.([a-zA-Z]+)# }")
    message(FATAL_ERROR "cannot read the action: ${c}")
  endif()
  if(CMAKE_MATCH_2 STREQUAL CMAKE_MATCH_3)
    list(APPEND passUp ${CMAKE_MATCH_1})
  endif()
endforeach()
list(LENGTH withAction actionCount)
list(LENGTH passUp passUpCount)
if(actionCount EQUAL 0 OR passUpCount EQUAL 0)
  message(FATAL_ERROR "no action cases found in ${CODE}")
endif()
string(REPLACE ";" "," withAction "${withAction}")
string(REPLACE ";" "," passUp "${passUp}")
file(WRITE "${OUT_DIR}/gram_rules.inc.new"
  "// Generated from gram.y by byacc and gram_extract.cmake: do not edit.\n"
  "const int16_t yyactionrules[] = {${withAction}};\n"
  "const int16_t yypassuprules[] = {${passUp}};\n")
file(COPY_FILE "${OUT_DIR}/gram_rules.inc.new" "${OUT_DIR}/gram_rules.inc" ONLY_IF_DIFFERENT)
file(WRITE "${OUT_DIR}/gram_actions.inc.new"
  "// Generated from gram.y by byacc and gram_extract.cmake: do not edit.\n${actions}")
file(COPY_FILE "${OUT_DIR}/gram_actions.inc.new" "${OUT_DIR}/gram_actions.inc" ONLY_IF_DIFFERENT)
