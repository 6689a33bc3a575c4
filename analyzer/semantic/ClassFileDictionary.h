// The class-file binding: ClassFileDictionary gives a class of the class path (a RemoteUserType) its
// members, super class and interfaces from its class file on first need. Members stay placeholders
// until a lookup meets them, and then become declarations with types decoded from their descriptors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ClassFile.h"
#include "ClassPathReporter.h"
#include "DeclNode.h"
#include "RemoteUserType.h"

class ClassFileDictionary;
class JavaMessageStrategy;
class TypeNode;

// Posts class-file problems as error messages to the parse engine's channel.
class MessageStrategyReporter : public ClassPathReporter {
public:
    explicit MessageStrategyReporter(JavaMessageStrategy& messages) : messages(messages) { }
    void error(const std::string& text) override;

private:
    JavaMessageStrategy& messages;
};

// The reader of one class file; its attribute factory keeps only source-file, constant-value and
// inner-class attributes and skips every other body.
class ClassFileLinkageInfo : private MessageStrategyReporter, public ClassFile {
public:
    explicit ClassFileLinkageInfo(JavaMessageStrategy& messages);
    attribute_info* make_attribute_info(unsigned nameIndex) override;

    // The method's name; for a constructor ("<init>") the class's own simple name (after the last "/").
    // The text lives as long as the class file read.
    const char* methodName(int i) const;
    std::string superClassName() const { return getSuper() ? getSuper() : ""; }
};

class ClassFileDictionary : public ClassFileSource {
public:
    // A class has some tens of members: a small table keeps the per-class work (bucket array, the
    // inherited chain heads copied at import, tear-down) small while chains stay short.
    static constexpr int BucketCount = 64;

    // classFile: the class file, or an entry of an archive. Nothing is read until load, and the bucket
    // array is made by the first member interned: most classes of a scanned package are never read.
    ClassFileDictionary(EngineServices& engine, RemoteUserType* type, const Fileunit& classFile);
    ~ClassFileDictionary() override;

    // Reads the class file; an unreadable one is reported ("Unable to read .class file: ...") once and
    // leaves the dictionary unloaded for good: later needs find no members and read nothing.
    void load() override;
    // Makes the members of a compiled super class (and its ancestors) visible through borrowed chains.
    void import(TypeNode* superType);
    // Own members (placeholders replaced by declarations when met), inherited chains, then the
    // interfaces' and the super class's own lookups.
    void lookup(const Identifier* id, LookupClient& client) override;
    // The class's own members only (placeholders replaced by declarations when met).
    void lookupOwn(const Identifier* id, LookupClient& client) override;
    void lookup(const wchar_t* name, LookupClient& client) override;

    UserType* getSuper() override;
    UserTypeList* getImplements() override;
    NodeList* getFields() override { return fields; }
    JavaModifiers getAccessInfo() const override { return loadedOnce ? info->getAccessInfo() : JavaModifiers(); }
    // The outer class is looked up by its name on first need.
    UserType* getMemberOf(JavaModifiers& access) override;
    RemoteUserType* getType() const { return type; }
    // The reader; only once load has made it (the placeholders of a loaded class ask for it).
    const ClassFileLinkageInfo& getInfo() const { return *info; }

private:
    void reportError(const std::string& text);
    std::string className() const;

    // Made by the first load: a run creates a dictionary for every class of each package it scans and reads
    // few of them, and the reader is most of a dictionary's size.
    std::unique_ptr<ClassFileLinkageInfo> info;
    BorrowedChain** inherited = nullptr;  // one list head per bucket, made by the first import
    // The cells import put in front, one block per import; the rest are shared.
    std::vector<std::unique_ptr<BorrowedChain[]>> ownInherited;
    RemoteUserType* type;
    UserType* superType = nullptr;
    UserTypeList* interfaces = nullptr;
    NodeList* fields = nullptr;
    UserType* outerClass = nullptr;  // getMemberOf's answer, once looked up
    bool outerLooked = false;
    bool loading = false;             // guards against classes that are their own ancestors
    bool loadedOnce = false;          // the reader holds a successfully read class file
    bool unreadable = false;          // the read failed: not tried again
    bool superPending = false;        // the super class, a source not yet read when the class file was, is still sought
    unsigned long superSoughtAt = 0;  // the hierarchy epoch of the last search
    void findPendingSuper();
};

// Decodes one field descriptor at the start of descriptor and adds the characters consumed to position.
// A class that cannot be found is reported ("Unable to find type ...") and gives an unresolved type.
TypeNode* decodeSignature(const char* descriptor, int& position, ClassFileDictionary& dict);
TypeNode* decodeSignature(const char* descriptor, ClassFileDictionary& dict);

// A member of a class file not yet turned into a declaration; never reaches a visitor.
class PlaceholderNode : public NamedDeclNode {
public:
    PlaceholderNode(const Identifier* name, ClassFileDictionary& dict, int index);
    int getCode() const override { return NodeCode::PlaceholderNode; }
    bool isA(TreeMetaCode category) const override { return category == DeclMeta || category == PlaceholderMeta; }
    void visit(AbstractVisitor&) override;
    // The declaration standing for the member; the placeholder destroys itself.
    virtual Node* resolve() = 0;

protected:
    int index;
    ClassFileDictionary& dict;
};

class FieldPlaceholder : public PlaceholderNode {
public:
    FieldPlaceholder(const ClassFileLinkageInfo& info, ClassFileDictionary& dict, int index);
    Node* resolve() override;
};

class MethodPlaceholder : public PlaceholderNode {
public:
    MethodPlaceholder(const ClassFileLinkageInfo& info, ClassFileDictionary& dict, int index);
    Node* resolve() override;
};
