// Declaration nodes: variables, fields, parameters, methods, constructors, initializer blocks, this and
// super, class literals, imports, built-in fields and the provisional declarations of unbound names.
// No declaration owns the nodes it points to, except ClassObjectDecl its qualifier.
#pragma once

#include <string>

#include "Identifier.h"
#include "JavaModifiers.h"
#include "Node.h"

class DocNode;
class LookupClient;
class StmtNode;

class DeclNode : public Node {
public:
    DeclNode(SourceFileName file, int line) : position_(std::move(file), line) { }
    bool isA(TreeMetaCode category) const override { return category == DeclMeta; }
    virtual int getLine() const { return position_.line; }
    virtual std::string getFile() const { return position_.file; }
    virtual const wchar_t* getName() const = 0;

    SourceInfo getSourceInfo() const { return position_; }
    const SourceInfo& sourceInfo() const { return position_; }
    void setLastLine(int line) { position_.lastLine = line; }
    int getLastLine() const { return position_.lastLine; }

private:
    SourceInfo position_;
};

class NamedDeclNode : public DeclNode {
public:
    NamedDeclNode(const Identifier* id, SourceFileName file, int line) : DeclNode(std::move(file), line), id_(id) { }
    const Identifier* getId() const override { return id_; }
    // The same without the virtual call, for tables that compare many nodes' names.
    const Identifier* identifier() const { return id_; }
    // The identifier's text; null without identifier.
    const wchar_t* getName() const override;

private:
    const Identifier* id_;
};

class TypedDeclNode : public NamedDeclNode {
public:
    TypedDeclNode(const Identifier* id, SourceFileName file, int line) : NamedDeclNode(id, std::move(file), line) { }
    bool isA(TreeMetaCode category) const override { return category == DeclMeta || category == TypedDeclMeta; }
};

class ExplicitTypedDeclNode : public TypedDeclNode {
public:
    ExplicitTypedDeclNode(const Identifier* id, TypeNode* type, SourceFileName file, int line)
        : TypedDeclNode(id, std::move(file), line), type_(type)
    { }
    TypeNode* getType() override { return type_; }
    TypeNode* getType() const override { return type_; }
    void setType(TypeNode* type) { type_ = type; }

    void setModifier(JavaModifiers m) { modifiers_ = m; }
    void setModifier(JavaModifiers::Modifier m) { modifiers_.setModifier(m); }
    bool hasModifier(JavaModifiers::Modifier m) const { return modifiers_.hasModifier(m); }
    JavaModifiers getModifiers() const { return modifiers_; }

private:
    JavaModifiers modifiers_;
    TypeNode* type_;
};

class InitializedTypedDeclNode : public ExplicitTypedDeclNode {
public:
    InitializedTypedDeclNode(const Identifier* id, TypeNode* type, SourceFileName file, int line)
        : ExplicitTypedDeclNode(id, type, std::move(file), line)
    { }

    Node* getInitializer() { return initializer_; }
    const Node* getInitializer() const { return initializer_; }
    void setInitializer(Node* initializer) { initializer_ = initializer; }
    // The class in whose body the parser met the declaration (for a local, the class whose method, constructor
    // or initializer declares it); null for class-file fields.
    UserType* getContainerClass() const { return containerClass_; }
    void setContainerClass(UserType* cls) { containerClass_ = cls; }

private:
    UserType* containerClass_ = nullptr;
    Node* initializer_ = nullptr;
};

// A local variable.
class VarDecl : public InitializedTypedDeclNode {
public:
    VarDecl(const Identifier* id, TypeNode* type, SourceFileName file, int line)
        : InitializedTypedDeclNode(id, type, std::move(file), line)
    { }
    int getCode() const override { return NodeCode::VarDecl; }
    void visit(AbstractVisitor& v) override;
};

class FieldDecl : public InitializedTypedDeclNode {
public:
    // Marks the name as one that some field has (Identifier::namesField).
    FieldDecl(const Identifier* id, TypeNode* type, SourceFileName file, int line)
        : InitializedTypedDeclNode(id, type, std::move(file), line)
    {
        if (id != nullptr)
            id->markNamesField();
    }
    int getCode() const override { return NodeCode::FieldDecl; }
    void visit(AbstractVisitor& v) override;
    virtual void javadoc(DocNode* doc) { doc_ = doc; }
    virtual DocNode* javadoc() { return doc_; }
    virtual const DocNode* javadoc() const { return doc_; }
    // The class or interface that declares the field: the class around it in a source, the class file it was
    // read from (whose fields have no container class).
    UserType* getDeclaringType() const { return getContainerClass() != nullptr ? getContainerClass() : classFile_; }
    void setClassFile(UserType* type) { classFile_ = type; }

private:
    DocNode* doc_ = nullptr;
    UserType* classFile_ = nullptr;
};

// A parameter of a method, constructor or catch clause.
class ParmDecl : public ExplicitTypedDeclNode {
public:
    ParmDecl(const Identifier* id, TypeNode* type, SourceFileName file, int line)
        : ExplicitTypedDeclNode(id, type, std::move(file), line)
    { }
    int getCode() const override { return NodeCode::ParmDecl; }
    void visit(AbstractVisitor& v) override;
};

// The `this` of a class: named "this", typed by its class.
class ThisDecl : public TypedDeclNode {
public:
    explicit ThisDecl(LocalClass* cls);
    int getCode() const override { return NodeCode::ThisDecl; }
    void visit(AbstractVisitor& v) override;
    const Identifier* getId() const override;
    const wchar_t* getName() const override { return L"this"; }
    TypeNode* getType() override;
    TypeNode* getType() const override;
    // Looks the name up in the class.
    void lookup(const Identifier* name, LookupClient& client);
    LocalClass* getLocalClass() const { return class_; }

private:
    LocalClass* class_;
};

// The `super` of a class: named "super", typed by the class it denotes.
class SuperDecl : public TypedDeclNode {
public:
    explicit SuperDecl(UserType* cls);
    int getCode() const override { return NodeCode::SuperDecl; }
    void visit(AbstractVisitor& v) override;
    const Identifier* getId() const override;
    const wchar_t* getName() const override { return L"super"; }
    TypeNode* getType() override;
    TypeNode* getType() const override;
    void setType(UserType* cls) { class_ = cls; }
    void lookup(const Identifier* name, LookupClient& client);

private:
    UserType* class_;
};

// Code of a class: methods, constructors, initializer blocks. The body is null for abstract and native methods.
class CodeDecl : public DeclNode {
public:
    CodeDecl(UserType* cls, StmtNode* body, SourceFileName file, int line)
        : DeclNode(std::move(file), line), class_(cls), body_(body)
    { }
    UserType* getClass() const override { return class_; }
    virtual UserType* getClass() { return class_; }

    StmtNode* getBody() { return body_; }
    const StmtNode* getBody() const { return body_; }
    void setBody(StmtNode* body) { body_ = body; }

private:
    UserType* class_;
    StmtNode* body_;
};

// A static or instance initializer block.
class InitializerDecl : public CodeDecl {
public:
    InitializerDecl(UserType* cls, StmtNode* body, SourceFileName file, int line)
        : CodeDecl(cls, body, std::move(file), line)
    { }
    int getCode() const override { return NodeCode::InitializerDecl; }
    void visit(AbstractVisitor& v) override;
    const wchar_t* getName() const override { return L""; }
};

class FunctionDecl : public CodeDecl {
public:
    FunctionDecl(UserType* cls, NodeList* parameters, StmtNode* body, UserTypeList* throws, SourceFileName file,
                 int line)
        : CodeDecl(cls, body, std::move(file), line), parameters_(parameters), throws_(throws)
    { }
    bool isA(TreeMetaCode category) const override { return category == DeclMeta || category == FunctionDeclMeta; }
    virtual void javadoc(DocNode* doc) { doc_ = doc; }
    virtual DocNode* javadoc() { return doc_; }
    virtual const DocNode* javadoc() const { return doc_; }
    virtual void setContainerClass(UserType* cls) { containerClass_ = cls; }
    virtual UserType* getContainerClass() { return containerClass_; }

    NodeList* getArgs() { return parameters_; }
    const NodeList* getArgs() const { return parameters_; }
    void setArgs(NodeList* parameters) { parameters_ = parameters; }
    int getNumArgs() const;
    UserTypeList* getThrows() { return throws_; }
    const UserTypeList* getThrows() const { return throws_; }
    void setThrows(UserTypeList* throws) { throws_ = throws; }

    void setModifier(JavaModifiers m) { modifiers_ = m; }
    void setModifier(JavaModifiers::Modifier m) { modifiers_.setModifier(m); }
    bool hasModifier(JavaModifiers::Modifier m) const { return modifiers_.hasModifier(m); }
    JavaModifiers getModifiers() const { return modifiers_; }

private:
    UserType* containerClass_ = nullptr;
    NodeList* parameters_;
    UserTypeList* throws_;
    JavaModifiers modifiers_;
    DocNode* doc_ = nullptr;
};

// A constructor is named like its class; getType() is the class while getType() const is null.
class ConstructorDecl : public FunctionDecl {
public:
    ConstructorDecl(UserType* cls, NodeList* parameters, StmtNode* body, UserTypeList* throws, SourceFileName file,
                    int line)
        : FunctionDecl(cls, parameters, body, throws, std::move(file), line)
    { }
    bool isA(TreeMetaCode category) const override
    {
        return category == DeclMeta || category == FunctionDeclMeta || category == ConstructorDeclMeta;
    }
    const Identifier* getId() const override;
    const wchar_t* getName() const override;
    TypeNode* getType() override;
    TypeNode* getType() const override { return nullptr; }
};

// A constructor written in the source or read from a class file.
class ExplicitConstructorDecl : public ConstructorDecl {
public:
    ExplicitConstructorDecl(UserType* cls, NodeList* parameters, StmtNode* body, UserTypeList* throws,
                            SourceFileName file, int line)
        : ConstructorDecl(cls, parameters, body, throws, std::move(file), line)
    { }
    int getCode() const override { return NodeCode::ExplicitConstructorDecl; }
    void visit(AbstractVisitor& v) override;
};

// The default constructor added to a class without one; position (FileUnknown, -1).
class ImplicitConstructorDecl : public ConstructorDecl {
public:
    explicit ImplicitConstructorDecl(UserType* cls);
    int getCode() const override { return NodeCode::ImplicitConstructorDecl; }
    void visit(AbstractVisitor& v) override;
};

class NamedFunctionDecl : public FunctionDecl {
public:
    NamedFunctionDecl(UserType* cls, const Identifier* id, TypeNode* returnType, NodeList* parameters, StmtNode* body,
                      UserTypeList* throws, SourceFileName file, int line)
        : FunctionDecl(cls, parameters, body, throws, std::move(file), line), id_(id), returnType_(returnType)
    { }
    int getCode() const override { return NodeCode::NamedFunctionDecl; }
    void visit(AbstractVisitor& v) override;
    const Identifier* getId() const override { return id_; }
    const wchar_t* getName() const override;
    TypeNode* getType() override { return returnType_; }
    TypeNode* getType() const override { return returnType_; }
    void setType(TypeNode* returnType) { returnType_ = returnType; }

private:
    const Identifier* id_;
    TypeNode* returnType_;
};

// A class literal such as Foo.class. Owns its qualifier.
class ClassObjectDecl : public DeclNode {
public:
    ClassObjectDecl(Node* qualifier, TypeNode* type, SourceFileName file, int line)
        : DeclNode(std::move(file), line), qualifier_(qualifier), type_(type)
    { }
    ~ClassObjectDecl() override;
    int getCode() const override { return NodeCode::ClassObjectDecl; }
    void visit(AbstractVisitor& v) override;
    const wchar_t* getName() const override { return L"It's a ClassObjectDecl!"; }
    TypeNode* getType() override { return type_; }
    TypeNode* getType() const override { return type_; }
    void setType(TypeNode* type) { type_ = type; }

    Node* getQualifier() { return qualifier_; }
    const Node* getQualifier() const { return qualifier_; }
    void setQualifier(Node* qualifier) { qualifier_ = qualifier; }

private:
    Node* qualifier_;
    TypeNode* type_;
};

class ImportDecl : public NamedDeclNode {
public:
    ImportDecl(const Identifier* name, SourceFileName file, int line) : NamedDeclNode(name, std::move(file), line) { }
    int getCode() const override { return NodeCode::ImportDecl; }
    void visit(AbstractVisitor& v) override;
};

// A field that no source declares (the length of arrays); typed int; position (FileUnknown, -1).
class BuiltinFieldDecl : public NamedDeclNode {
public:
    explicit BuiltinFieldDecl(const Identifier* name);
    int getCode() const override { return NodeCode::BuiltinFieldDecl; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
};

// A variable or field name not yet bound; typed unknown; position (FileUnknown, -1). The parser uses the
// one that SharedPlaceholders keeps for the name.
class UnresolvedFieldDecl : public NamedDeclNode {
public:
    explicit UnresolvedFieldDecl(const Identifier* name);
    int getCode() const override { return NodeCode::UnresolvedFieldDecl; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
};

// A method name not yet bound; typed unknown; position (FileUnknown, -1). The parser uses the one that
// SharedPlaceholders keeps for the name.
class UnresolvedFunctionDecl : public NamedDeclNode {
public:
    explicit UnresolvedFunctionDecl(const Identifier* name);
    int getCode() const override { return NodeCode::UnresolvedFunctionDecl; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
};

// The int value of an int literal, or of a final field whose initializer leads (through further final
// fields) to one. Stops at a depth bound so that a cycle of final fields answers false.
bool convertToIntConstant(Node* node, int& value);
