// A small source that several end-to-end tests check.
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
