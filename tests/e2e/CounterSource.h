// A small source that several end-to-end tests check, and what the analyser makes of it.
#pragma once

// Breaks three built-in rules: item 7 (line 4), item 11 (line 6) and item 44 (line 7).
inline const char* const kCounterJava = "package demo;\n"
                                        "\n"
                                        "public class Counter {\n"
                                        "    private int count;\n"
                                        "\n"
                                        "    public int next() {\n"
                                        "        count = count + 1;\n"
                                        "        return count;\n"
                                        "    }\n"
                                        "}\n";

// Counter's three violations in the plain layout, as a stream sink writes them.
inline const char* const kCounterViolations =
    "[Counter.java:4] Constructor should explicitly initialize all fields\n"
    "   Violation: Velmoria item 7 in class Counter\n"
    "   Uninitialized field 'count' in implicit constructor \n\n"
    "[Counter.java:6] List all \"public\" and \"package\" methods/fields first\n"
    "   Informational: Velmoria item 11 in class Counter\n"
    "   \"public\" method 'next()' declared after \"private\" methods/fields\n\n"
    "[Counter.java:7] Use abbreviated assignment operator\n"
    "   Informational: Velmoria item 44 in class Counter\n"
    "   Use the abbreviated assignment operator \"+=\"\n\n";

// Counter's three violations as the results record for the test tool holds them.
inline const char* const kCounterRecords =
    "I:7\nM:Uninitialized field 'count' in implicit constructor \nC:Counter\nL:4\nD:F\n"
    "I:11\nM:\"public\" method 'next()' declared after \"private\" methods/fields\nC:Counter\nL:6\nD:F\n"
    "I:44\nM:Use the abbreviated assignment operator \"+=\"\nC:Counter\nL:7\nD:F\n";
