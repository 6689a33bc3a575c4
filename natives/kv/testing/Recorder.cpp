// The stand-in machine's call log and scripted answers.
#include "Recorder.h"

#include "qlavm/Machine.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace standin {
namespace {

// Keeps two process-wide stores, the log lines and a queue of scripted answers per service name,
// both guarded by this one mutex. Services call record() and answer(), while tests fill the queues
// with script() and read the log back. The describe() overloads touch neither store; they turn
// operands into the text of the logged lines.
std::mutex mutex;
std::vector<std::string>& lines()
{
    static std::vector<std::string> value;
    return value;
}
std::map<std::string, std::deque<intptr_t>>& scripts()
{
    static std::map<std::string, std::deque<intptr_t>> value;
    return value;
}

}  // namespace

void record(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer lines are cut to 1023 characters and the terminator. The buffer is local, so
    // formatting needs no lock.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(mutex);
    lines().push_back(buffer);
}

std::vector<std::string> log()
{
    std::lock_guard<std::mutex> lock(mutex);
    return lines();
}

void clearLog()
{
    std::lock_guard<std::mutex> lock(mutex);
    lines().clear();
}

bool logged(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const std::string& l : lines())
        if (l == line)
            return true;
    return false;
}

void script(const std::string& name, intptr_t value)
{
    std::lock_guard<std::mutex> lock(mutex);
    scripts()[name].push_back(value);
}

void clearScripts()
{
    std::lock_guard<std::mutex> lock(mutex);
    scripts().clear();
}

intptr_t answer(const std::string& name, intptr_t fallback)
{
    std::lock_guard<std::mutex> lock(mutex);
    // A drained queue stays in the map, hence the second test. After script("f", 1) and
    // script("f", 2), three calls of answer("f", 9) give 1, 2 and 9.
    auto it = scripts().find(name);
    if (it == scripts().end() || it->second.empty())
        return fallback;
    intptr_t value = it->second.front();
    it->second.pop_front();
    return value;
}

std::string describe(Expr* e) { return e ? e->shows() : "null"; }

std::string describe(Object* o)
{
    if (!o)
        return "null";
    // The order decides the text: a string shows its text even when it has a label, and a label
    // hides the class name.
    if (auto* s = dynamic_cast<String*>(o))
        return std::string("\"") + s->text + "\"";
    if (o->label)
        return o->label;
    if (auto* c = dynamic_cast<Class*>(o))
        return std::string("class ") + c->name;
    return o->clazz ? o->clazz->name : "object";
}

std::string describe(const char* text) { return text ? std::string("\"") + text + "\"" : "null"; }

}  // namespace standin
