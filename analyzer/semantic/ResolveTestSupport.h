// Test support for the resolver's unit tests: a class path of real JDK class files (java.lang, java.util,
// java.io, taken from the running JDK's runtime image once per build tree), trees built by hand through the
// node constructors, and a message sink that records what the resolver posts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JavaMessageStrategy.h"
#include "MessageStrategy.h"

class JavaParseEngine;
class JavaParseTree;

// A jar of the running JDK's java.lang, java.util and java.io class files; empty when it cannot be made.
const std::string& jdkClassJar();

// Records the text and line of every message that reaches it.
class RecordingSink : public MessageStrategy {
public:
    void post(Message m) override;
    std::vector<std::string> texts;   // "line: text"
    std::vector<std::string> kinds;   // the message's name, such as "JavaResolverMessage"
};

// The engine without parser (ResolveTestEngine.cpp) gives the tree of a listed file when the engine parses it. Tests without the parser install one: the
// engine then "parses" each listed file by calling it, and resolves the trees as usual.
using TestTreeBuilder = std::function<JavaParseTree*(JavaParseEngine& engine, const std::string& file)>;
void setTestTreeBuilder(TestTreeBuilder builder);
