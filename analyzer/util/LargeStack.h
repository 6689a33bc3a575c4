// Runs a piece of work on a thread with a large stack, so that deeply nested Java input (long chains
// of operators, deeply nested blocks) cannot overflow the stack in the recursive parse, resolve and walks.
#pragma once

#include <cstddef>
#include <functional>

// Stack size of the analysis thread: reserved address space, touched only as deep as the work goes.
constexpr size_t kAnalysisStackBytes = size_t{1} << 30;

// Runs work on a new thread with at least stackBytes of stack and returns its result. When the
// thread cannot be created, runs work on the calling thread.
int runWithLargeStack(const std::function<int()>& work, size_t stackBytes = kAnalysisStackBytes);
