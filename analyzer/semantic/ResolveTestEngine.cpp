// A parse engine without parser for the resolver's unit tests: the file list, the class path, the
// lookups over the units' trees and the resolve loop of the front end's engine, with each unit's tree
// made by the test instead of parsed. It links in place of the parser library, so hand-built trees go
// through the real resolver.
#include <cstdlib>

#include "ClassPath.h"
#include "Dictionary.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "JavaParseEngine.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "ResolveTestSupport.h"
#include "UserType.h"

namespace {

// Runs the front end's parse and resolve cycle over trees that a test supplies. The installed
// builder and resolver are shared by the whole process, while units, class path and dictionary
// belong to one engine. Files must be listed before parse(), which loads the globals, asks the
// builder for a tree per unit, and only then resolves the trees one after another. Lookups go
// through the units' trees in listing order and end in the global dictionary.
TestTreeBuilder& treeBuilder()
{
    // Constructed on first use, so a static initializer in another source file can already install
    // a builder.
    static TestTreeBuilder builder;
    return builder;
}

TreeResolver& installedResolver()
{
    static TreeResolver resolver = nullptr;
    return resolver;
}

}  // namespace

// The builder stays installed for later engines too, until it is replaced; an empty one leaves
// each unit without a tree.
void setTestTreeBuilder(TestTreeBuilder builder)
{
    treeBuilder() = std::move(builder);
}

// ---- the engine without parser ----

JavaParseTree::~JavaParseTree()
{
    delete imports;
    delete unitClasses;
}

bool JavaParseTree::resolve(const std::string& fileName, JavaParseEngine& engine)
{
    TreeResolver resolver = JavaParseEngine::getResolver();
    // With nothing to resolve, or nothing to resolve with, the unit counts as good and keeps its
    // tree.
    if (top == nullptr || resolver == nullptr || imports == nullptr)
        return true;
    int errorsBefore = engine.getErrorHandler().getNumErrors();
    resolver(engine, *imports, fileName, top);
    // The handler's count runs on across units, so only the difference matters: 3 errors before
    // and 4 after fail this unit, 3 and 3 pass it.
    return engine.getErrorHandler().getNumErrors() == errorsBefore;
}

void JavaParseTree::lookup(const Identifier* name, LookupClient& client)
{
    for (NodeList* cell = top; cell != nullptr; cell = cell->getNext()) {
        Node* node = cell->getValue();
        // Identifiers are interned, so comparing pointers compares names. A client that declines a
        // node lets the search go on to the next one of that name.
        if (node != nullptr && node->getId() == name && client.look(node))
            return;
    }
    if (unitClasses != nullptr)
        unitClasses->lookup(name, client);
}

// Takes ownership of newTree and deletes the tree held before, so newTree must not be that same
// tree; null just drops it.
JavaParseTree* ParseUnit::top(JavaParseTree* newTree)
{
    delete tree;
    tree = newTree;
    return tree;
}

JavaParseEngine::JavaParseEngine(JavaMessageStrategy& handler, bool useClassFiles)
    : useClassFiles_(useClassFiles), errorHandler_(handler)
{
    // Both must be connected before the first Identifier::create below.
    ParseTreeComponent::connect();
    Identifier::connect();
    objectId_ = Identifier::create("Object", false);
    stringId_ = Identifier::create("String", false);
    lengthId_ = Identifier::create("length", false);
    classId_ = Identifier::create("Class", false);
    globalDict_ = new GlobalDictionary(*this);
}

JavaParseEngine::~JavaParseEngine()
{
    // Units and dictionary go first, while the node arena and the identifiers they may refer to
    // are still connected.
    for (ParseUnit* unit : units_)
        delete unit;
    delete globalDict_;
    ParseTreeComponent::disconnect();
    Identifier::disconnect();
}

void JavaParseEngine::setResolver(TreeResolver resolver) { installedResolver() = resolver; }
TreeResolver JavaParseEngine::getResolver() { return installedResolver(); }

void JavaParseEngine::addFile(std::string name)
{
    // Names are compared as plain text: "A.java" listed twice gives one unit, but "./A.java" gives
    // a second.
    for (ParseUnit* unit : units_)
        if (unit->getFileName() == name)
            return;
    units_.push_back(new ParseUnit(name));
}

bool JavaParseEngine::parsingFile(const std::string& name) const
{
    for (ParseUnit* unit : units_)
        if (unit->getFileName() == name)
            return true;
    return false;
}

void JavaParseEngine::appendClassPath(const std::string& path)
{
    std::vector<std::string> entries;
    decodeClassPath(path, entries);
    // Entries keep their order: x followed by a path of a and b gives x, a, b. The dictionary sees
    // them at the next parse().
    classPath_.insert(classPath_.end(), entries.begin(), entries.end());
}

void JavaParseEngine::prependClassPath(const std::string& path)
{
    std::vector<std::string> entries;
    decodeClassPath(path, entries);
    for (const std::string& entry : entries)
        classPath_.insert(classPath_.begin(), entry);
}

bool JavaParseEngine::parse()
{
    globalDict_->setClassPath(classPath_);
    globalDict_->loadGlobals();
    parsing_ = true;
    // Goes by index because a builder may call addFile, which grows units_ during the loop; units
    // added that way get their trees here too.
    for (size_t i = 0; i < units_.size(); ++i)
        units_[i]->top(treeBuilder() ? treeBuilder()(*this, units_[i]->getFileName()) : nullptr);
    parsing_ = false;
    // Starts after every tree is in place, so a unit can refer to types of one listed later. A
    // unit that fails loses its tree, and later lookups pass it over.
    for (ParseUnit* unit : units_)
        if (JavaParseTree* tree = unit->top(); tree != nullptr && !tree->resolve(unit->getFileName(), *this))
            unit->top(nullptr);
    // Failed units don't change the result; they show in the error handler's count and as missing
    // trees.
    return true;
}

bool JavaParseEngine::parseUnit(int, int) { return true; }

UserType* JavaParseEngine::findType(const Identifier* name)
{
    FindFirst client;
    globalDict_->lookup(name, client);
    Node* found = client.node();
    // An unknown name yields a placeholder, so null is left for a name that stands for something
    // other than a type.
    if (found == nullptr)
        found = new UnresolvedUserType(name);
    return found->isA(UserTypeMeta) ? static_cast<UserType*>(found) : nullptr;
}

void JavaParseEngine::lookup(const Identifier* name, LookupClient& client)
{
    for (ParseUnit* unit : units_) {
        if (JavaParseTree* tree = unit->top())
            tree->lookup(name, client);
        // Checked after each unit, so a satisfied client never reaches later units or the class
        // path.
        if (client.done())
            return;
    }
    globalDict_->lookup(name, client);
}

void JavaParseEngine::lookupInPackage(const Identifier* package, const Identifier* name, LookupClient& client)
{
    for (ParseUnit* unit : units_) {
        if (client.done())
            return;
        JavaParseTree* tree = unit->top();
        if (tree == nullptr)
            continue;
        FindFirst packageClient;
        tree->lookup(package, packageClient);
        // A unit counts as part of the package when the first node its tree offers under the
        // package's name is a PackageDecl.
        if (packageClient.node() != nullptr && packageClient.node()->getCode() == NodeCode::PackageDecl)
            tree->lookup(name, client);
    }
}

UserType* JavaParseEngine::getStringType()
{
    // The first non-null answer is kept, even a placeholder, so ask only after parse() has loaded
    // the globals.
    if (stringType_ == nullptr)
        stringType_ = findType(stringId_);
    return stringType_;
}

UserType* JavaParseEngine::getObjectType()
{
    if (objectType_ == nullptr)
        objectType_ = findType(objectId_);
    return objectType_;
}

UserType* JavaParseEngine::getClassType()
{
    if (classType_ == nullptr)
        classType_ = findType(classId_);
    return classType_;
}

// This engine has no source files to find, so the source searches below report nothing found.
bool JavaParseEngine::checkForSource(const Identifier*) { return false; }
bool JavaParseEngine::testJavaSource(const std::string&, const Identifier*) { return false; }
bool JavaParseEngine::testJavaSourceNamed(const std::string&, const std::string&) { return false; }
void JavaParseEngine::testJavaSource(const std::string&, const std::string&) {}
bool JavaParseEngine::addSourceFile(const std::string&) { return false; }
void JavaParseEngine::missingJava() { std::exit(1); }
