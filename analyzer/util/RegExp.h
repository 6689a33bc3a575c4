// The program's own regular expressions: a value-like handle sharing a compiled program by reference count.
// Syntax: branches separated by |, pieces with * + ?, groups ( ) (at most 9), . ^ $ [set] and \x escapes.
#pragma once

#include <string>
#include <vector>

class RegExpRep;

class RegExp {
public:
    typedef void (*ErrorCallback)(const char* message);

    // Compiles at once. Errors go to callback (the handle then has no program); without a callback a
    // malformed expression ends the program with a report on standard error.
    RegExp(std::string expression, ErrorCallback callback = nullptr);
    RegExp(const RegExp& other);
    RegExp& operator=(const RegExp& other);
    ~RegExp();

    operator bool() const;  // a compiled program exists
    std::string expr() const;

    // True when the expression matches somewhere in subject. With ignoreCase, expression and subject are
    // both taken in lower case.
    bool match(std::string subject, bool ignoreCase = false) const;
    // On a match: whole = matched text; one text per group 1..highest group that took part is appended.
    bool match(std::string subject, std::string& whole, std::vector<std::string>& groups) const;
    // out = source with & and \0..\9 replaced from the most recent successful match.
    void subst(std::string source, std::string& out) const;

private:
    RegExpRep* _rep;
};
