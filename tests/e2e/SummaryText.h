// The summary the analyser writes at the end of a run, for end-to-end tests that assert it exactly.
#pragma once

#include <algorithm>
#include <string>

// Builds the expected summary block as one string, from counts the caller fills in and the line
// and file totals passed beside them. Counts left unset print as 0, and none is derived from or
// checked against another.
struct SummaryCounts {
    long classes = 0, finalClasses = 0, interfaces = 0;
    long methods = 0, finalMethods = 0, staticMethods = 0, staticFinalMethods = 0;
    long fields = 0, finalFields = 0, staticFields = 0, staticFinalFields = 0;
};

inline std::string summaryText(const SummaryCounts& c, long lines, long files)
{
    // Taking the larger size keeps resize from cutting off a label longer than its column.
    auto padded = [](std::string label, size_t width) {
        label.resize(std::max(label.size(), width), ' ');
        return label;
    };
    // Ends without a newline because pair continues the same row; direct uses add their own.
    auto line = [&](const char* label, long value) { return "    " + padded(label, 30) + std::to_string(value); };
    // The first value is not padded, so 10 pushes the bracket one column further right than 9
    // does.
    auto pair = [&](const char* label, long value, const char* inner, long innerValue) {
        return line(label, value) + padded(std::string("  ( ") + inner, 27) + std::to_string(innerValue) + "  )\n";
    };
    // The block closes with a row of four spaces, which counts in an exact comparison.
    return "Summary metrics:\n" + pair("Number of Classes:", c.classes, "Final Classes:", c.finalClasses) +
           line("Number of Interfaces:", c.interfaces) + "\n" +
           pair("Number of Methods:", c.methods, "Final Methods:", c.finalMethods) +
           pair("Number of Static Methods:", c.staticMethods, "Final Static Methods:", c.staticFinalMethods) +
           pair("Number of Instance Variables:", c.fields, "Finals:", c.finalFields) +
           pair("Number of Static Variables:", c.staticFields, "Final Static:", c.staticFinalFields) +
           line("Number of Lines Parsed:", lines) + "\n" + line("Number of Files Parsed:", files) + "\n    \n";
}
