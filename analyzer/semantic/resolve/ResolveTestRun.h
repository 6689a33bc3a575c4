// The resolver tests' ways into the real parse engine: a tree source for trees the test builds, and one
// run that parses and resolves files and gives back their resolved trees and the messages posted.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "JavaParseEngine.h"

// Trees built by the test through the node constructors, as the parser builds them: build makes the
// top-level list of the listed file, with the class path loaded, and the classes in it are entered as the
// unit's classes.
class BuiltTreeSource : public TreeSource {
public:
    using Builder = std::function<NodeList*(JavaParseEngine& engine, const std::string& fileName)>;
    explicit BuiltTreeSource(Builder build) : build_(std::move(build)) { }
    JavaParseTree* makeTree(JavaParseEngine& engine, const std::string& fileName) override;

private:
    Builder build_;
};

// One message posted while the files were parsed and resolved, its keys as the message gives them.
struct PostedMessage {
    std::string kind;  // the message's name, such as "JavaResolverMessage"
    std::string file;
    std::string line;
    std::string text;
};

// What parsing and resolving a set of files gave.
struct ResolvedFiles {
    bool parsed = false;                  // the engine's parse() result
    std::vector<std::string> units;       // every unit's file name as the engine lists it, in its order
    std::vector<std::string> trees;       // each unit's resolved tree (dumpTree with types); empty for none
    std::vector<std::string> bindings;    // each unit's bindings as listBindings writes them; empty for none
    std::vector<PostedMessage> messages;  // in posting order
};

// Parses and resolves the files, in this order, by a parse engine of its own with the resolution pass,
// parser warnings on and classPath (entries separated by ':') on its class path. useClassFiles
// is the engine's class-file preference: class files in class-path folders are used, and preferred to the
// sources beside them.
ResolvedFiles resolveFiles(const std::vector<std::filesystem::path>& files, const std::string& classPath,
                           bool useClassFiles = false);
