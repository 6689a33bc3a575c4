// JavaParser's larger grammar actions: package and import declarations, doc comments, simple and
// qualified names, class and interface headers and ends, declarators, methods and constructors, labels,
// anonymous classes, array creation, class literals and folded negation. gram.y calls them by name.
#include "JavaParser.h"

#include <algorithm>

#include <cstring>
#include <cwchar>
#include <sstream>

#include "AbstractInterface.h"
#include "ChainGuard.h"
#include "DeclNode.h"
#include "DocNode.h"
#include "ExprNode.h"
#include "Identifier.h"
#include "ImportDictionary.h"
#include "JavaMessageStrategy.h"
#include "JavaParseEngine.h"
#include "JavaParserMessage.h"
#include "LabelNode.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "ParseTreeComponent.h"
#include "ReconVisitor.h"
#include "SharedPlaceholders.h"
#include "StmtNode.h"
#include "TypeNode.h"
#include "UserType.h"
#include "WideText.h"

namespace {

bool hasCode(const Node* node, int code) { return node != nullptr && node->getCode() == code; }

// The text narrowed as wcstoscs narrows it (each code 0 to 255 as one byte, up to the terminator) into
// out; false, with out empty, when a code does not fit in a byte.
bool narrowInto(const wchar_t* text, std::string& out)
{
    out.clear();
    if (text == nullptr)
        return false;
    size_t length = std::wcslen(text);
    out.resize(length);
    char* narrow = out.data();
    wchar_t outside = 0;
    for (size_t i = 0; i < length; ++i) {
        outside |= text[i] & ~static_cast<wchar_t>(0xFF);
        narrow[i] = static_cast<char>(text[i]);
    }
    if (outside != 0) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

NodeList* JavaParser::appendNode(NodeList* list, Node* node)
{
    if (node == nullptr)
        return list;
    return joinLists(list, new NodeList(node, nullptr));
}

NodeList* JavaParser::joinLists(NodeList* list, NodeList* more)
{
    if (list == nullptr)
        return more;
    return appendCell(list, more);
}

StmtList* JavaParser::appendStatement(StmtList* list, StmtNode* statement)
{
    if (statement == nullptr)
        return list;
    auto* cell = new StmtList(statement, nullptr);
    if (list == nullptr)
        return cell;
    return appendCell(list, cell);
}

void JavaParser::postAlways(const std::string& text, long line)
{
    // Without a class path (a parser with an engine of its own) nothing could be located: no warning.
    if (_engine.getGlobalDict() == nullptr)
        return;
    long savedLine = _reportLine;
    _reportLine = line;
    _errorHandler.post(JavaParserMessage::create(false, this, text), false, "");
    _reportLine = savedLine;
}

void JavaParser::abandonParse()
{
    // The reason was posted as a warning unless warnings are off; then it is the error that fails the file.
    if (!failureShown_)
        _error(failure_.empty() ? std::string("Unable to build the syntax tree") : failure_);
    failure_.clear();
    failureShown_ = false;
}

namespace {

// The import directories recorded so far: right after the package declaration, those of the own package.
int ownPackagePaths(SymbolTable& table)
{
    ImportDictionary* imports = table.getImports();
    return imports != nullptr ? imports->getNumImportPaths() : 0;
}

}  // namespace

PackageDecl* JavaParser::packageDeclaration(Node* name, long line)
{
    PackageDecl* package = createPackage(name, static_cast<int>(line));
    if (hasCode(name, NodeCode::PackageDecl)) {
        _symbolTable.importAll(static_cast<PackageDecl*>(name));
        ownImportPaths_ = ownPackagePaths(_symbolTable);
    } else if (hasCode(name, NodeCode::ComponentRef)) {
        Node* right = static_cast<ComponentRef*>(name)->getOp2();
        if (hasCode(right, NodeCode::PackageDecl))
            _symbolTable.importAll(static_cast<PackageDecl*>(right));
        else
            postAlways("Unable to find package, check classpath", line);
        ownImportPaths_ = ownPackagePaths(_symbolTable);
    } else {
        long savedLine = _reportLine;
        _reportLine = line;
        _warning("Unable to find package, check classpath");
        _reportLine = savedLine;
    }
    return package;
}

ImportDecl* JavaParser::singleTypeImport(Node* name)
{
    std::string text = nameText(name);
    auto* import = new ImportDecl(Identifier::create(text, false), _fileName, line());
    bool located = false;
    if (name != nullptr && name->isA(UserTypeMeta)) {
        _symbolTable.importClass(static_cast<UserType*>(name));
        located = true;
    } else if (hasCode(name, NodeCode::PackageDecl)) {
        _symbolTable.importPackage(static_cast<PackageDecl*>(name));
        located = true;
    } else if (hasCode(name, NodeCode::ComponentRef)) {
        auto* ref = static_cast<ComponentRef*>(name);
        Node* right = ref->getOp2();
        Node* qualifier = ref->getOp1();
        if (hasCode(right, NodeCode::PackageDecl)) {
            _symbolTable.importPackage(static_cast<PackageDecl*>(right));
            located = true;
        } else if (hasCode(right, NodeCode::UnresolvedUserType)) {
            _symbolTable.importClass(static_cast<UserType*>(right));
            located = true;
        } else if (hasCode(qualifier, NodeCode::ScopedType)) {
            located = importMemberType(ref, static_cast<ScopedType*>(qualifier));
        } else if (namesMemberType(qualifier)) {
            located = true;  // import a.B.C.D: a member type of a member type, bound by the resolver
        }
    }
    if (!located)
        postAlways("Unable to locate import, check classpath", 0);
    return import;
}

// A qualified name a.B.C whose names after the type a.B are not bound yet (member names of that type,
// each read as a field or as a type).
bool JavaParser::namesMemberType(Node* name)
{
    while (hasCode(name, NodeCode::ComponentRef)) {
        auto* ref = static_cast<ComponentRef*>(name);
        if (!hasCode(ref->getOp2(), NodeCode::UnresolvedFieldDecl) &&
            !hasCode(ref->getOp2(), NodeCode::UnresolvedUserType))
            return false;
        name = ref->getOp1();
    }
    return hasCode(name, NodeCode::ScopedType);
}

// import a.B.C where B is a type: the member type is named B$C; the import counts as located.
bool JavaParser::importMemberType(ComponentRef* ref, ScopedType* qualifier)
{
    NamedUserType* outer = qualifier->getSpecificType();
    Node* right = ref->getOp2();
    if (outer == nullptr || outer->getId() == nullptr || right == nullptr || right->getId() == nullptr)
        return false;
    std::string memberName = wcsToString(outer->getId()->getName()) + "$" + wcsToString(right->getId()->getName());
    FindFirst client;
    _symbolTable.lookup(Identifier::create(memberName, false), client);
    if (client.node() != nullptr && client.node()->isA(NamedUserTypeMeta)) {
        qualifier->setSpecificType(static_cast<NamedUserType*>(client.node()));
    } else if ((hasCode(outer, NodeCode::UnresolvedUserType) || hasCode(outer, NodeCode::RemoteUserType)) &&
               hasCode(right, NodeCode::UnresolvedFieldDecl)) {
        ref->setOp2(new UnresolvedUserType(right->getId()));
    }
    return true;
}

ImportDecl* JavaParser::onDemandImport(Node* name)
{
    std::string text = nameText(name) + ".*";
    auto* import = new ImportDecl(Identifier::create(text, false), _fileName, line());
    bool located = false;
    if (hasCode(name, NodeCode::PackageDecl)) {
        _symbolTable.importAll(static_cast<PackageDecl*>(name));
        located = true;
    } else if (hasCode(name, NodeCode::ComponentRef)) {
        Node* right = static_cast<ComponentRef*>(name)->getOp2();
        if (hasCode(right, NodeCode::PackageDecl)) {
            _symbolTable.importAll(static_cast<PackageDecl*>(right));
            located = true;
        } else {
            located = namesMemberType(name);  // import p.A.B.*: a member type's member types
        }
    } else if (hasCode(name, NodeCode::ScopedType)) {
        // import p.A.*: the member types of the class p.A, never p.A itself, which the import leaves out
        // of scope. The resolver binds them through the unit's imports as written.
        located = static_cast<ScopedType*>(name)->getSpecificType() != nullptr;
    }
    if (!located)
        postAlways("Unable to locate import, check classpath", 0);
    return import;
}

DocNode* JavaParser::docComment(DocStringNode* texts, DocTagList* tags)
{
    _lexer.putChar(0);
    std::string closing;
    bool end = narrowInto(_lexer.yytext(), closing) && closing.size() > 2;
    auto* doc = new DocNode(texts, tags, end, _fileName, line());
    if (_currentClass != nullptr)
        _currentClass->increaseNumberOfJavadoc();
    else if (_currentInterface != nullptr)
        _currentInterface->increaseNumberOfJavadoc();
    return doc;
}

DocNode* JavaParser::docCommentRun(DocNode* earlier, DocNode* next)
{
    if (earlier != nullptr && earlier->getTagList() != nullptr && next != nullptr) {
        appendCell(earlier->getTagList(), next->getTagList());
        return earlier;
    }
    return next;
}

void JavaParser::docText()
{
    // The lexer's bytes when it has them (up to a NUL, as the wide text reads); otherwise the wide text,
    // where a line with a code that does not fit in a byte reads as empty.
    if (const std::string* bytes = _lexer.docTextBytes())
        docLine_.assign(bytes->c_str());
    else
        narrowInto(_lexer.yytext(), docLine_);
}

void JavaParser::startDocText() { docRun_ = docLine_; }

void JavaParser::continueDocText()
{
    docRun_ += ' ';
    docRun_ += docLine_;
}

DocStringNode* JavaParser::docTextRun() { return new DocStringNode(docRun_.c_str()); }

// The tag word is the shared copy of its word, or else lives in the node arena's text pool, so a parse
// that fails between the tag and its node loses nothing: the arena's release takes the word back.
const char* JavaParser::docTagWord()
{
    std::string narrow;
    if (!narrowInto(_lexer.yytext(), narrow))
        narrow.clear();
    if (const char* shared = DocTagNode::sharedWord(narrow.c_str()))
        return shared;
    auto* word = static_cast<char*>(ParseTreeComponent::allocateText(narrow.size() + 1));
    std::memcpy(word, narrow.c_str(), narrow.size() + 1);
    return word;
}

DocTagNode* JavaParser::docTag(const char* word, DocStringNode* text, long line)
{
    auto* tag = new DocTagNode(word, text, _fileName, static_cast<int>(line));
    if (word != DocTagNode::sharedWord(word))
        ParseTreeComponent::freeText(const_cast<char*>(word));
    return tag;
}

Node* JavaParser::simpleName(const Identifier* id)
{
    FindFirst client;
    _symbolTable.lookup(id, client);
    dothelper_ = nullptr;
    Node* found = client.node();
    if (found == nullptr)
        return SharedPlaceholders::field(id);
    int code = found->getCode();
    // The leftmost name of a qualified name is a type in scope before a package (not in the package and
    // import declarations, whose names are fully qualified): read as an unknown name, it becomes the type
    // that the source declares.
    if (code == NodeCode::PackageDecl && typeDeclarations_) {
        if (sourceTypeObscuresPackage(id))
            return SharedPlaceholders::field(id);
        // A field that a class around the name inherits from a super type not found yet obscures the
        // package: the name is left to the resolver, which knows every super type.
        if (_symbolTable.aroundInheritsUndecided(_engine.getObjectType()))
            return SharedPlaceholders::field(id);
        // The symbol table offers a top-level package after the imports' node of the name: a type that the
        // unit imports (a class file, a source named by a single-type import) is a type in scope, named as
        // if no package had that name.
        if (Node* imported = importedTypeObscuringPackage(id)) {
            found = imported;
            code = found->getCode();
        }
    }
    if (code == NodeCode::RemoteUserType)
        lookForOwnPackageSource(found);
    bool localType = code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
    if (!localType || _currentClass == nullptr)
        return found;
    // A name of one of the current class's supertypes: B.x in a class that extends B reads B itself.
    const Identifier* name = found->getId();
    int steps = 0;
    for (UserType* type = _currentClass->getSuper(); type != nullptr && steps < 1000; type = type->getSuper(), ++steps)
        if (type->getId() == name)
            return superTypeHit(found, id);
    for (UserTypeList* cell = _currentClass->getImplements(); cell != nullptr; cell = cell->getNext()) {
        steps = 0;
        for (UserType* type = cell->getValue(); type != nullptr && steps < 1000; type = type->getSuper(), ++steps)
            if (type->getId() == name)
                return superTypeHit(found, id);
    }
    return found;
}

bool JavaParser::sourceTypeObscuresPackage(const Identifier* id)
{
    // The class files in scope are the symbol table's: only the sources are looked for, in the folders of
    // the unit's own package and on-demand imports (the answer changes only when an import adds one).
    ImportDictionary* imports = _symbolTable.getImports();
    int importPaths = imports != nullptr ? imports->getNumImportPaths() : 0;
    // Most units name one or two packages again and again (java, org): the last answer comes first.
    if (id == lastObscured_ && lastObscuredSearch_.importPaths == importPaths)
        return lastObscuredSearch_.found;
    auto known = packageObscured_.find(id);
    if (known == packageObscured_.end() || known->second.importPaths != importPaths) {
        bool found = false;
        int searched = importPaths;
        if (importPaths > ManyImportPaths && JavaParseEngine::listableName(id)) {
            if (importedFoldersListing_ != _engine.listingsRead() || importedFoldersPaths_ > importPaths) {
                importedFolders_.clear();
                importedFoldersPaths_ = 0;
                importedFoldersListing_ = _engine.listingsRead();
            }
            for (; importedFoldersPaths_ < importPaths; ++importedFoldersPaths_)
                importedFolders_.insert(_engine.folderNumber(imports->importPath(importedFoldersPaths_)));
            // The folders that hold a source of the name, or the imported ones when they are fewer.
            const std::vector<uint32_t>& holding = _engine.foldersWithSource(id);
            if (holding.size() <= importedFolders_.size() &&
                std::none_of(holding.begin(), holding.end(),
                             [this](uint32_t folder) { return importedFolders_.count(folder) != 0; }))
                searched = 0;
        }
        for (int i = 0; i < searched && !found; ++i)
            found = _engine.testJavaSource(imports->importPath(i), id);
        if (!found)
            found = _engine.testJavaSource(sourceDirectory(), id);
        known = packageObscured_.insert_or_assign(id, SourceSearch{found, importPaths}).first;
    }
    lastObscured_ = id;
    lastObscuredSearch_ = known->second;
    return lastObscuredSearch_.found;
}

Node* JavaParser::importedTypeObscuringPackage(const Identifier* id)
{
    // Only a lookup where the imports gave a node of the name can have passed over an imported type; the
    // first type they offer, in their order, is the one in scope.
    ImportDictionary* imports = _symbolTable.getImports();
    if (_symbolTable.packageAfterImports() != id || imports == nullptr)
        return nullptr;
    FindType imported;
    imports->lookup(id, imported);
    return imported.node();
}

Node* JavaParser::superTypeHit(Node* found, const Identifier* id)
{
    dothelper_ = static_cast<UserType*>(found);
    return SharedPlaceholders::field(id);
}

Node* JavaParser::qualifiedName(Node* qualifier, const Identifier* id)
{
    Node* result;
    if (dothelper_ == nullptr) {
        // Past the imports, in a class or an interface, a name is never refused over whether it is a type.
        result = addIdentifierToQualifiedNode(qualifier, id, _currentClass != nullptr || _currentInterface != nullptr);
    } else {
        UserType* type = dothelper_;
        dothelper_ = nullptr;
        result = addIdentifierToQualifiedNode(type, id, 0);
    }
    return result;
}

TypeNode* JavaParser::typeFromName(Node* name)
{
    Node* type = convertQualifiedNameToType(name);
    return type != nullptr && type->isA(TypeMeta) ? static_cast<TypeNode*>(type) : nullptr;
}

// The class of a qualified creation (primary.new Inner()): named as new Inner() names it, so the tree
// matches the other creations. It is a member class of the primary's type, which the resolver looks up; a
// name that does not read as a type here still becomes one rather than failing the parse.
TypeNode* JavaParser::memberClassName(const Identifier* id)
{
    if (TypeNode* type = typeFromName(simpleName(id)))
        return type;
    return new UnresolvedUserType(id);
}

TypeNode* JavaParser::castType(Node* expression)
{
    if (expression != nullptr && expression->isA(TypeMeta))
        return static_cast<TypeNode*>(expression);
    return typeFromName(expression);
}

LocalClass* JavaParser::classHeader(const Identifier* name, TypeNode* super, UserTypeList* interfaces)
{
    auto* cls = new LocalClass(_package, name, _fileName, line());
    _currentClass = cls;
    assignSuper(cls, super != nullptr && super->isA(UserTypeMeta) ? static_cast<UserType*>(super) : nullptr);
    cls->setNamesSuper(super != nullptr);
    cls->setModifier(_modifiers);
    cls->setImplements(interfaces);
    // A member class of an interface is enclosed by that interface: the interface's members and the types it
    // inherits are in scope in the class, and the class is no top-level class.
    cls->setContainer(_symbolTable.getCurrentType());
    cls->setContainerFunction(functionOfCurrentType());
    // A class body's declarations are members; those of a block (a method's, an initializer's) are local.
    cls->setLocal(!_flagStack.empty() && !_flagStack.back());
    _symbolTable.pushClass(cls);
    _symbolTable.insertSymbol(cls);
    _symbolTable.insertUserClass(cls);
    _modifiers = 0;
    takePendingDoc(cls);
    setPendingDeclsAside();
    return cls;
}

FunctionDecl* JavaParser::functionOfCurrentType() const
{
    // The function stack holds the functions whose bodies are open, also those of the classes around an
    // anonymous class in a field initializer: only one of the innermost type holds the class being declared.
    FunctionDecl* function = _symbolTable.getCurrentFunction();
    AbstractInterface* type = _symbolTable.getCurrentType();
    return function != nullptr && type != nullptr && function->getContainerClass() == type ? function : nullptr;
}

bool JavaParser::declaredBeyondCurrentType(const Node* decl) const
{
    int code = decl != nullptr ? decl->getCode() : -1;
    if (code != NodeCode::VarDecl && code != NodeCode::FieldDecl)
        return false;
    UserType* container = static_cast<const InitializedTypedDeclNode*>(decl)->getContainerClass();
    return container != nullptr && container != _symbolTable.getCurrentType();
}

void JavaParser::noteHiddenTypes(NodeList* body)
{
    // The class's body scope is closed: what the table holds of a member type's name is declared around
    // the class. A name read in the body before the member type was met may have been taken for that.
    for (NodeList* cell = body; cell != nullptr; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if ((hasCode(member, NodeCode::LocalClass) || hasCode(member, NodeCode::LocalInterface)) &&
            member->getId() != nullptr && !member->getId()->isAnonymous() &&
            _symbolTable.typeDeclaredAround(member->getId()))
            hiddenTypeNames_.insert({member->getId(), _symbolTable.currentTypeSerial()});
    }
}

void JavaParser::setPendingDeclsAside()
{
    _enclosingPendingDecls.push_back(_pendingDecls);
    _pendingDecls = nullptr;
}

// Anonymous classes left over by the nested body (an interface body appends none) keep flowing
// outwards, in front of the older ones, as if no body had been set aside.
void JavaParser::restorePendingDecls()
{
    if (_enclosingPendingDecls.empty())
        return;
    NodeList* enclosing = _enclosingPendingDecls.back();
    _enclosingPendingDecls.pop_back();
    _pendingDecls = joinLists(_pendingDecls, enclosing);
}

void JavaParser::takePendingDoc(AbstractInterface* type)
{
    if (_pendingDoc == nullptr) {
        type->javadoc(nullptr);
        return;
    }
    type->javadoc(_pendingDoc);
    _pendingDoc = nullptr;
    if (type->getContainer() == nullptr)
        type->increaseNumberOfJavadoc();
}

LocalClass* JavaParser::classEnd(NodeList* body)
{
    restorePendingDecls();
    LocalClass* cls = _symbolTable.getCurrentClass();
    _currentClass = cls;
    if (cls != nullptr) {
        cls->setFields(body);
        cls->insertDefaultMethods();
        cls->setLastLine(line());
    }
    noteHiddenTypes(body);
    cleanAfterClass();
    _symbolTable.popClass();
    // The class around the one that ends, also where an interface lies between them.
    _currentClass = _symbolTable.getCurrentClass();
    return cls;
}

LocalInterface* JavaParser::interfaceHeader(const Identifier* name, UserTypeList* interfaces)
{
    auto* interface = new LocalInterface(_package, name, _fileName, line());
    _currentInterface = interface;
    interface->setModifier(_modifiers);
    interface->setImplements(interfaces);
    interface->setContainer(_symbolTable.getCurrentInterface());
    interface->setEnclosingClass(_symbolTable.getCurrentClass());
    _symbolTable.pushInterface(interface);
    _symbolTable.insertSymbol(interface);
    _modifiers = 0;
    takePendingDoc(interface);
    setPendingDeclsAside();
    return interface;
}

LocalInterface* JavaParser::interfaceEnd(NodeList* body)
{
    restorePendingDecls();
    LocalInterface* interface = _symbolTable.getCurrentInterface();
    _currentInterface = interface;
    if (interface != nullptr) {
        interface->setFields(body);
        interface->setLastLine(line());
        AbstractInterface* container = interface->getContainer();
        _currentInterface =
            hasCode(container, NodeCode::LocalInterface) ? static_cast<LocalInterface*>(container) : nullptr;
    }
    noteHiddenTypes(body);
    cleanAfterClass();
    _symbolTable.popInterface();
    return interface;
}

Node* JavaParser::declarator(const Identifier* name)
{
    TypeNode* type = addArrayType(_currentType, _dimensions);
    _dimensions = 0;
    InitializedTypedDeclNode* decl;
    if (!_flagStack.empty() && _flagStack.back()) {
        auto* field = new FieldDecl(name, type, _fileName, line());
        field->setContainerClass(_currentClass != nullptr ? static_cast<UserType*>(_currentClass)
                                                          : static_cast<UserType*>(_currentInterface));
        decl = field;
    } else {
        // A local's class is where a walk from a use in a class declared in its scope ends.
        decl = new VarDecl(name, type, _fileName, line());
        decl->setContainerClass(_symbolTable.getCurrentType());
    }
    _symbolTable.insertSymbol(decl);
    return decl;
}

void JavaParser::setDeclarationModifiers(Node* decl)
{
    if (hasCode(decl, NodeCode::FieldDecl) || hasCode(decl, NodeCode::VarDecl))
        static_cast<ExplicitTypedDeclNode*>(decl)->setModifier(_modifiers);
}

void JavaParser::setInitializer(Node* decl, Node* initializer)
{
    if (!hasCode(decl, NodeCode::FieldDecl) && !hasCode(decl, NodeCode::VarDecl))
        return;
    // An array creation with an initializer list gives the list as the variable's initializer. Any other
    // creation stays whole: an anonymous class instance keeps its class and its constructor arguments.
    if (hasCode(initializer, NodeCode::NewExpr)) {
        Node* initial = static_cast<NewExpr*>(initializer)->getInitial();
        if (hasCode(initial, NodeCode::InitializerList))
            initializer = initial;
    }
    static_cast<InitializedTypedDeclNode*>(decl)->setInitializer(initializer);
}

FunctionDecl* JavaParser::methodDeclarator(const Identifier* name, TypeNode* returnType, NodeList* parameters,
                                           long line)
{
    UserType* cls =
        _currentClass != nullptr ? static_cast<UserType*>(_currentClass) : static_cast<UserType*>(_currentInterface);
    auto* function =
        new NamedFunctionDecl(cls, name, returnType, parameters, nullptr, nullptr, _fileName, static_cast<int>(line));
    function->setContainerClass(cls);
    function->setModifier(_modifiers);
    return function;
}

FunctionDecl* JavaParser::constructorDeclarator(const Identifier* name, NodeList* parameters, long line)
{
    if (_currentClass == nullptr) {
        _warning("Interfaces cannot have constructors");
        return nullptr;
    }
    if (name == _currentClass->getId()) {
        auto* constructor =
            new ExplicitConstructorDecl(_currentClass, parameters, nullptr, nullptr, _fileName, static_cast<int>(line));
        constructor->setContainerClass(_currentClass);
        constructor->setModifier(_modifiers);
        return constructor;
    }
    std::ostringstream text;
    text << "Method '" << name << "' missing return type";
    _warning(text);
    auto* function = new NamedFunctionDecl(_currentClass, name, nullptr, parameters, nullptr, nullptr, _fileName,
                                           static_cast<int>(line));
    function->setContainerClass(_currentClass);
    return function;
}

void JavaParser::endFunction(FunctionDecl* function, StmtNode* body, UserTypeList* throws)
{
    if (function != nullptr) {
        function->setBody(body);
        function->setThrows(throws);
        function->setLastLine(line());
    }
    if (!_flagStack.empty())
        _flagStack.pop_back();
    _symbolTable.popScope();
    _symbolTable.popFunction();
}

ParmDecl* JavaParser::formalParameter(Node* declarator, bool final)
{
    _dimensions = 0;
    JavaModifiers saved = _modifiers;
    const Identifier* id = declarator != nullptr ? declarator->getId() : nullptr;
    TypeNode* type = declarator != nullptr ? declarator->getType() : nullptr;
    auto* parameter = new ParmDecl(id, type, _fileName, line());
    if (final) {
        _modifiers = JavaModifiers::FINAL;
        parameter->setModifier(_modifiers);
        _modifiers = saved;
    }
    return parameter;
}

StmtNode* JavaParser::labeledStatement(const Identifier* label, StmtNode* statement, long line)
{
    auto* text = new TextLabel(label);
    if (hasCode(statement, NodeCode::LabelStmt)) {
        static_cast<LabelStmt*>(statement)->addLabel(text);
        return statement;
    }
    return new LabelStmt(new LabelList(text, nullptr), statement, _fileName, static_cast<int>(line));
}

BlockStmt* JavaParser::switchBlock(StmtList* groups, StmtNode* trailingLabels)
{
    StmtList* list = appendStatement(groups, trailingLabels);
    _symbolTable.popScope();
    return new BlockStmt(list, _fileName, line());
}

Node* JavaParser::negate(Node* operand)
{
    if (!hasCode(operand, NodeCode::IntConstant))
        return new NegateExpr(operand);
    auto* constant = static_cast<IntConstant*>(operand);
    const std::wstring text = constant->getString();
    int32_t value = constant->getValue();
    // The negated value wraps for the smallest int; done in unsigned arithmetic to keep it defined.
    auto negated = static_cast<int32_t>(0u - static_cast<uint32_t>(value));
    if (text[0] == L'-') {
        if (value == INT32_MIN) {
            _warning("Numeric overflow on integer constant");
            return operand;
        }
        return new IntConstant(negated, text.c_str() + 1, FileUnknown, -1);
    }
    std::wstring minus = L"-";
    minus += text;
    return new IntConstant(negated, minus.c_str(), FileUnknown, -1);
}

Node* JavaParser::classLiteral(Node* qualifier)
{
    FindFirst client;
    _symbolTable.lookup(_engine.ClassId(), client);
    Node* classType = client.node();
    if (classType == nullptr)
        classType = _engine.getClassType();
    TypeNode* type = classType != nullptr && classType->isA(TypeMeta) ? static_cast<TypeNode*>(classType) : nullptr;
    return new ClassObjectDecl(classLiteralQualifier(qualifier), type, _fileName, line());
}

Node* JavaParser::classLiteralQualifier(Node* name)
{
    // The name before .class is a type name: it is made a type node, as in any other type position, for
    // the resolver to bind. What the parser met so far is no answer: a name bound here to a type, to a
    // placeholder of the class path or to the member name of a supertype would depend on the files
    // parsed before this one.
    dothelper_ = nullptr;
    if (name != nullptr && name->isA(TypeMeta))
        return name;
    // A simple name is looked up as a declaration's type is: a member type the class inherits comes before
    // the class itself and those around it, which only .this and .super take by their names.
    if (isSimpleNameOfNoType(name))
        return typeNamedLike(name);
    Node* type = qualifyingType(name);
    if (type != nullptr && type->isA(UserTypeMeta))
        return type;
    // Not a type name (a fault of the source): the literal keeps the expression, its names with nodes of
    // their own.
    return SharedPlaceholders::ownNames(name);
}

TypeNode* JavaParser::classLiteralElement(Node* name)
{
    Node* type = classLiteralQualifier(name);
    if (type != nullptr && type->isA(TypeMeta))
        return static_cast<TypeNode*>(type);
    return name != nullptr ? name->getType() : nullptr;
}

Node* JavaParser::floatLiteral()
{
    _lexer.putChar(0);
    const wchar_t* text = _lexer.yytext();
    size_t length = std::wcslen(text);
    if (length > 0 && (text[length - 1] == L'f' || text[length - 1] == L'F'))
        return new FloatConstant(text);
    return new DoubleConstant(text);
}

Node* JavaParser::characterLiteral()
{
    _lexer.putChar(0);
    const wchar_t* text = _lexer.yytext();
    int value = characterConstantToChar(text);
    return new CharacterConstant(static_cast<wchar_t>(value), value == 0 ? L"'\\u0000'" : text);
}

Node* JavaParser::stringLiteral()
{
    _lexer.putChar(0);
    return new StringConstant(_lexer.yytext(), _engine.getStringType());
}

Node* JavaParser::integerLiteral(int radix)
{
    _lexer.putChar(0);
    return makeIntegralConstant(_lexer.yytext(), radix);
}

void JavaParser::anonymousClassHeader(TypeNode* base, bool qualified)
{
    LocalClass* enclosing = _symbolTable.getCurrentClass();
    const Identifier* name;
    if (enclosing != nullptr) {
        name = enclosing->getNextAnonymous();
    } else {
        // No enclosing class (an interface constant's initializer): number within the unit.
        name = Identifier::create(std::to_string(++anonymousOutsideClass_), true);
    }
    LocalClass* cls;
    if (qualified)
        cls = new LocalClass(_package, name, _fileName, line());
    else
        cls = new AnonymousLocalClass(_package, name, _fileName, line());
    cls->setContainerFunction(functionOfCurrentType());
    _currentClass = cls;
    if (hasCode(base, NodeCode::LocalInterface)) {
        FindFirst client;
        _engine.lookup(_engine.ObjectId(), client);
        Node* object = client.node();
        assignSuper(cls, object != nullptr && object->isA(UserTypeMeta) ? static_cast<UserType*>(object) : nullptr);
        cls->setImplements(new UserTypeList(static_cast<UserType*>(base), nullptr));
    } else {
        assignSuper(cls, base != nullptr && base->isA(UserTypeMeta) ? static_cast<UserType*>(base) : nullptr);
    }
    if (!qualified) {
        _savedModifiers = _modifiers;
        _modifiers = 0;
    }
    cls->setModifier(JavaModifiers(JavaModifiers::FINAL));
    cls->setContainer(enclosing);
    _symbolTable.pushClass(cls);
    _symbolTable.insertSymbol(cls);
    _symbolTable.insertUserClass(cls);
    setPendingDeclsAside();
}

NewExpr* JavaParser::anonymousClassEnd(NodeList* body, NodeList* arguments)
{
    restorePendingDecls();
    LocalClass* cls = _symbolTable.getCurrentClass();
    _currentClass = cls;
    if (cls != nullptr) {
        cls->setFields(body);
        cls->insertDefaultMethods();
    }
    auto* creation = new NewExpr(cls, static_cast<Node*>(arguments));
    if (cls != nullptr) {
        _pendingDecls = new NodeList(cls, _pendingDecls);
        AbstractInterface* container = cls->getContainer();
        _currentClass = hasCode(container, NodeCode::LocalClass) ? static_cast<LocalClass*>(container) : nullptr;
    }
    noteHiddenTypes(body);
    cleanAfterClass();
    _symbolTable.popClass();
    return creation;
}

NewExpr* JavaParser::arrayCreation(TypeNode* base, NodeList* sizes, long extraDims)
{
    TypeNode* type = base;
    for (NodeList* cell = sizes; cell != nullptr; cell = cell->getNext())
        type = new ArrayType(cell->getValue(), type);
    for (long i = 0; i < extraDims; ++i)
        type = new ArrayType(nullptr, type);
    return new NewExpr(static_cast<Node*>(nullptr), type, nullptr);
}

NewExpr* JavaParser::arrayCreationFromName(Node* name, InitializerList* initial)
{
    TypeNode* type = typeFromName(name);
    for (int dimensions = takeArrayNameDimensions(); dimensions > 0; --dimensions)
        type = new ArrayType(nullptr, type);
    _dimensions = 0;
    return new NewExpr(type, initial);
}

int JavaParser::takeArrayNameDimensions()
{
    if (_arrayNameDimensions.empty())
        return _dimensions;
    int dimensions = _arrayNameDimensions.back();
    _arrayNameDimensions.pop_back();
    return dimensions;
}

Node* JavaParser::superPrimary()
{
    UserType* super = _currentClass != nullptr ? _currentClass->getSuper() : nullptr;
    if (super == nullptr)
        _warning("Can't use \"super\" from Object");
    return getSuperDecl(super);
}

Node* JavaParser::qualifyingType(Node* name)
{
    // Before .this and .super only a class may stand: the name is read as a type name, never as a variable.
    dothelper_ = nullptr;
    if (name == nullptr || name->isA(UserTypeMeta))
        return name;
    // A constructor the lookup found (a class file's, through the class's super types) is no type name either.
    if (isSimpleNameOfNoType(name) || name->isA(ConstructorDeclMeta)) {
        // A simple name there names the class itself or one around it, even where the lookup leaves the
        // name to the resolver (a member type the class inherits could not stand before .this).
        // Every class around, however many (a chain that loops in broken input ends where it closes).
        AbstractInterface* type = _symbolTable.getCurrentType();
        for (ChainGuard<AbstractInterface> guard; type != nullptr && guard.next(type);) {
            if (type->getId() == name->getId())
                return type;
            type = type->outerType() != type ? type->outerType() : nullptr;
        }
        return typeNamedLike(name);
    }
    if (hasCode(name, NodeCode::ComponentRef)) {
        Node* type = replaceFieldDeclsByUserTypes(static_cast<ComponentRef*>(name), true);
        if (type != nullptr && type->isA(UserTypeMeta))
            return type;
    }
    return name;
}

Node* JavaParser::qualifiedThis(Node* name)
{
    Node* type = qualifyingType(name);
    return new ComponentRef(type, new ThisDecl(localClassOrNull(type)));
}

Node* JavaParser::qualifiedSuper(Node* name)
{
    Node* type = qualifyingType(name);
    return new ComponentRef(type, new SuperDecl(localClassOrNull(type)));
}

LocalClass* JavaParser::localClassOrNull(Node* node)
{
    return hasCode(node, NodeCode::LocalClass) ? static_cast<LocalClass*>(node) : nullptr;
}

Node* JavaParser::operandName(Node* name)
{
    if (hasCode(name, NodeCode::LocalClass) || hasCode(name, NodeCode::LocalInterface) ||
        hasCode(name, NodeCode::UnresolvedUserType))
        return SharedPlaceholders::field(name->getId());
    return name;
}

UserTypeList* JavaParser::typeNameCell(TypeNode* type)
{
    UserType* user = type != nullptr && type->isA(UserTypeMeta) ? static_cast<UserType*>(type) : nullptr;
    return new UserTypeList(user, nullptr);
}
