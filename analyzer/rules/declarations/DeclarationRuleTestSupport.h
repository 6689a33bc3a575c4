// Test helpers of the declaration and member rule tests: the Shift-JIS bytes of a UTF-8 text made by the
// C library, so the rules' tables meet an independent encoder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RuleTestSupport.h"

inline std::string shiftJis(const std::string& utf8)
{
    std::string bytes;
    if (!convertText(utf8, "UTF-8", "SHIFT_JIS", bytes))
        ADD_FAILURE() << "cannot convert " << utf8 << " to Shift-JIS";
    return bytes;
}

// Five classes whose initializer blocks (prefix "" for instance blocks, "static " for static ones) create
// all five, with a few members the declaration rules report on; the first class is the others' superclass.
// Walked without the in-function bound, the instance blocks would make a rule walk the classes inside one
// another up to its nesting cap.
inline std::string classesCreatingEachOther(const std::string& blockPrefix)
{
    const int count = 5;
    std::string source;
    for (int i = 0; i < count; ++i) {
        const std::string name = "C" + std::to_string(i);
        source += "class " + name + " extends " + (i == 0 ? "Exception" : "C0") +
                  " {\n"
                  "    /** @tag" +
                  name +
                  " */\n"
                  "    int f;\n"
                  "    private int p;\n"
                  "    public int q;\n"
                  "    " +
                  blockPrefix + "{\n";
        for (int j = 0; j < count; ++j)
            source += "        new C" + std::to_string(j) + "();\n";
        source += "        use(1);\n"
                  "    }\n"
                  "    static void main(String[] args) throws Exception {\n"
                  "    }\n"
                  "    void m(int q) {\n"
                  "    }\n"
                  "    static void use(int v) {\n"
                  "    }\n"
                  "}\n";
    }
    return source;
}
