// RuleRunMemory: the memory the rules share for a run, one open at a time (the last one opened).
#include "RuleRunMemory.h"

namespace {

RuleRunMemory*& openMemory()
{
    static RuleRunMemory* open = nullptr;
    return open;
}

}  // namespace

RuleRunMemory::RuleRunMemory() : outer_(openMemory()) { openMemory() = this; }

RuleRunMemory::~RuleRunMemory()
{
    // Memories close in the reverse order of their opening (each is a scope's object).
    if (openMemory() == this)
        openMemory() = outer_;
}

RuleRunMemory* RuleRunMemory::current() { return openMemory(); }
