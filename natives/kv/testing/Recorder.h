// The recorder behind the stand-in symbolic machine: every outside service logs its call with its
// operands and answers what the test scripted for it (0 or null when nothing is scripted). Test-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Expr;
class Object;

namespace standin {

// Appends one line "Name(operand, ...)" to the log.
void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::vector<std::string> log();
void clearLog();
bool logged(const std::string& line);

// The next call of name answers value (answers queue up in order); after the queue, the fallback.
void script(const std::string& name, intptr_t value);
intptr_t answer(const std::string& name, intptr_t fallback = 0);
template <class T> T* answerPointer(const std::string& name, T* fallback = nullptr)
{
    return reinterpret_cast<T*>(answer(name, reinterpret_cast<intptr_t>(fallback)));
}

void clearScripts();

// Operand texts of the log: an expression's shows(), a string's text in quotes, an object's class name
// (or its label), "null".
std::string describe(Expr* e);
std::string describe(Object* o);
std::string describe(const char* text);

}  // namespace standin
