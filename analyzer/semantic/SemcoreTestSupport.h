// Test support for the semantic core: an in-memory engine, a fixture that connects the node arena and
// the identifier dictionary, and small builders of classes, fields and methods.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AbstractInterface.h"
#include "ArchiveDictionary.h"
#include "DeclNode.h"
#include "EngineServices.h"
#include "Identifier.h"
#include "JavaMessageStrategy.h"
#include "LookupClient.h"
#include "MessageStrategy.h"
#include "NodeList.h"
#include "ParseTreeComponent.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"

// An engine with no files and no class path; lookups go to an optional dictionary.
class TestEngine : public EngineServices {
public:
    TestEngine() : sink(output), channel(&sink) { }
    bool useClassFiles() const override { return classFiles; }
    int getVerbosity() const override { return verbosity; }
    JavaMessageStrategy& getErrorHandler() override { return channel; }
    GlobalDictionary* getGlobalDict() override { return global; }
    ArchiveDictionary& getArchiveDict() override { return archives; }
    bool isParsing() const override { return false; }
    bool parsingFile(const std::string&) const override { return false; }
    void testJavaSource(const std::string& directory, const std::string& relativePath) override
    {
        testedSources.push_back(directory + "/" + relativePath);
    }
    void lookup(const Identifier*, LookupClient&) override { }

    bool classFiles = true;
    int verbosity = 0;
    GlobalDictionary* global = nullptr;
    std::vector<std::string> testedSources;
    std::ostringstream output;
    StreamStrategy sink;
    JavaMessageStrategy channel;
    ArchiveDictionary archives;
};

// Every test gets a connected node arena and identifier dictionary, released after it.
class SemcoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParseTreeComponent::connect();
        Identifier::connect();
    }
    void TearDown() override
    {
        Identifier::disconnect();
        ParseTreeComponent::disconnect();
    }

    static const Identifier* id(const char* name) { return Identifier::create(name, false); }

    static LocalClass* makeClass(const char* name, UserType* super = nullptr)
    {
        LocalClass* cls = new LocalClass(nullptr, id(name), "Test.java", 1);
        cls->setSuper(super);
        return cls;
    }
    static LocalInterface* makeInterface(const char* name)
    {
        return new LocalInterface(nullptr, id(name), "Test.java", 1);
    }
    static FieldDecl* makeField(const char* name, TypeNode* type)
    {
        return new FieldDecl(id(name), type, "Test.java", 2);
    }
    static NodeList* params(std::initializer_list<TypeNode*> types)
    {
        NodeList* list = nullptr;
        for (TypeNode* t : types) {
            NodeList* cell = new NodeList(new ParmDecl(nullptr, t, "Test.java", 3), nullptr);
            if (list)
                list->append(cell);
            else
                list = cell;
        }
        return list;
    }
    static NamedFunctionDecl* makeMethod(UserType* cls, const char* name, NodeList* parameters)
    {
        return new NamedFunctionDecl(cls, id(name), VoidType::theVoid, parameters, nullptr, nullptr, "Test.java", 4);
    }
    // Appends members to a class in order, each a member of it as the parser records one: a field's container
    // class, a member class's or interface's container.
    static void addMembers(AbstractInterface* type, std::initializer_list<Node*> members)
    {
        for (Node* m : members) {
            if (m->getCode() == NodeCode::FieldDecl && static_cast<FieldDecl*>(m)->getContainerClass() == nullptr)
                static_cast<FieldDecl*>(m)->setContainerClass(type);
            if ((m->getCode() == NodeCode::LocalClass || m->getCode() == NodeCode::LocalInterface) &&
                static_cast<AbstractInterface*>(m)->getContainer() == nullptr)
                static_cast<AbstractInterface*>(m)->setContainer(type);
            NodeList* cell = new NodeList(m, nullptr);
            if (type->getFields())
                type->getFields()->append(cell);
            else
                type->setFields(cell);
        }
    }
    static void setInterfaces(AbstractInterface* type, std::initializer_list<UserType*> interfaces)
    {
        UserTypeList* list = nullptr;
        for (UserType* t : interfaces) {
            UserTypeList* cell = new UserTypeList(t, nullptr);
            if (list)
                list->append(cell);
            else
                list = cell;
        }
        type->setImplements(list);
    }
};

// Records every candidate offered, in order; never done unless told to stop at a given count.
class Recorder : public LookupClient {
public:
    explicit Recorder(int stopAfter = -1) : stopAfter_(stopAfter) { }
    bool _look(Node* candidate) override
    {
        seen.push_back(candidate);
        return stopAfter_ > 0 && static_cast<int>(seen.size()) >= stopAfter_;
    }
    std::vector<Node*> seen;

private:
    int stopAfter_;
};

// Class-file data kept in memory: a RemoteUserType's ClassFileSource for tests. Counts its loads and
// its destruction through the counters it is given.
class MemoryClassFile : public ClassFileSource {
public:
    MemoryClassFile(EngineServices& engine, RemoteUserType* type, int* destroyed = nullptr)
        : ClassFileSource(engine, type->getId(), Fileunit("/memory/" + std::string(narrow(type)) + ".class"), 1024),
          destroyed_(destroyed)
    { }
    ~MemoryClassFile() override
    {
        if (destroyed_)
            ++*destroyed_;
    }
    void load() override
    {
        ++loads;
        if (readable)
            setLoaded(true);
    }
    UserType* getSuper() override
    {
        if (!isLoaded())
            load();
        return super;
    }
    UserTypeList* getImplements() override
    {
        if (!isLoaded())
            load();
        return interfaces;
    }
    NodeList* getFields() override { return nullptr; }
    JavaModifiers getAccessInfo() const override { return isLoaded() ? access : JavaModifiers(); }

    bool readable = true;
    int loads = 0;
    UserType* super = nullptr;
    UserTypeList* interfaces = nullptr;
    JavaModifiers access;

private:
    static std::string narrow(RemoteUserType* type)
    {
        char* text = type->getId()->getFullASCII();
        std::string s = text ? text : "";
        delete[] text;
        return s;
    }
    int* destroyed_;
};
