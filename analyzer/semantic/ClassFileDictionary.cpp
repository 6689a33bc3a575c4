// The class-file binding: reading a class's members, super class and interfaces on first need, and
// decoding JVM descriptors into the types of the syntax tree.
#include "ClassFileDictionary.h"

#include <climits>
#include <cstring>
#include <iostream>

#include "AbstractInterface.h"
#include "ClassPathMessages.h"
#include "ConstantNode.h"
#include "EngineServices.h"
#include "Firewall.h"
#include "GlobalDictionary.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "PackageDecl.h"
#include "TypeNode.h"
#include "SupertypeIndex.h"
#include "UserType.h"

// Problems the reader meets while parsing come through here, because ClassFileLinkageInfo hands
// itself to its ClassFile base as the reporter. Its MessageStrategyReporter base is therefore
// listed first, so that it is built before ClassFile gets the reference.
void MessageStrategyReporter::error(const std::string& text) { postClassPathError(messages, text); }

// ---- the reader ----

ClassFileLinkageInfo::ClassFileLinkageInfo(JavaMessageStrategy& messages)
    : MessageStrategyReporter(messages), ClassFile(static_cast<MessageStrategyReporter&>(*this))
{ }

// Picks the entry type by the attribute's name, and that type decides how much of the body is
// kept. A name that matches none of the three still gets a plain entry.
attribute_info* ClassFileLinkageInfo::make_attribute_info(unsigned nameIndex)
{
    const char* name = attributeName(nameIndex);
    // An index that yields no text gives null instead of an entry, so the caller must be ready for
    // null.
    if (!name)
        return nullptr;
    if (std::strncmp(name, "SourceFile", 10) == 0)
        return makeEntry<SourceFile_attribute>(name);
    if (std::strncmp(name, "ConstantValue", 13) == 0)
        return makeEntry<ConstantValue_attribute>(name);
    if (std::strncmp(name, "InnerClasses", 12) == 0)
        return makeEntry<InnerClasses_attribute>(name);
    return makeEntry<attribute_info>(name);
}

// Gives constructors the name that source code uses for them: in class p/Point, "<init>" becomes
// "Point"; in p/Point$Inner it becomes "Point$Inner". MethodPlaceholder interns its identifier
// from this, so a search for constructors goes by the class's simple name. The result points into
// the class file's own text and must not be freed.
const char* ClassFileLinkageInfo::methodName(int i) const
{
    const char* name = method(i).getName();
    if (name[0] != '<')
        return name;
    // The test is only for '<', so "<clinit>" would be renamed like a constructor too; load keeps
    // it out before a placeholder is made.
    const char* own = this->name();
    const char* slash = std::strrchr(own, '/');
    return slash ? slash + 1 : own;
}

// ---- the dictionary ----

ClassFileDictionary::ClassFileDictionary(EngineServices& engine, RemoteUserType* type, const Fileunit& classFile)
    : ClassFileSource(engine, type ? type->getId() : nullptr, classFile, BucketCount, false), type(type)
{ }

// Only the array of list heads is freed here. The cells behind the heads belong to ownInherited,
// or to the ownInherited of an ancestor.
ClassFileDictionary::~ClassFileDictionary() { delete[] inherited; }

void ClassFileDictionary::reportError(const std::string& text)
{
    postClassPathError(getEngine().getErrorHandler(), text);
}

// The class's name for messages, or an empty text for a dictionary that was built without a type
// and so has no identifier.
std::string ClassFileDictionary::className() const
{
    const Identifier* id = getNameId();
    if (!id)
        return std::string();
    // getASCII hands over an array that the caller must delete, hence the copy into a string
    // before it is freed.
    char* narrow = id->getASCII();
    std::string text = narrow ? narrow : "";
    delete[] narrow;
    return text;
}

// Works in a fixed order: read the bytes, intern a placeholder for each member, bind the super
// class, bind the interfaces, and only then mark the dictionary loaded. Until that last step
// isLoaded stays false, so a lookup that comes back here in the middle calls load again and is
// turned away by the loading flag.
void ClassFileDictionary::load()
{
    if (getSource().empty()) {
        Firewall::hit(__FILE__, __LINE__, "ClassFileDictionary::load");
        return;
    }
    // A class file that failed once is not read again: each read of a huge or broken entry costs as much as
    // the first, and every reference to the class would repeat it.
    if (loading || unreadable)
        return;
    // Members, super class and interfaces appear: kept lookups are stale.
    AbstractInterface::classFileRead();
    const Fileunit& source = getSource();
    std::string described =
        source.isArchive() ? source.entryText() + " (" + source.pathText() + ")" : source.pathText();
    if (getEngine().getVerbosity() > 1)
        std::cerr << "loading " << described << std::endl;
    if (!info)
        info = std::make_unique<ClassFileLinkageInfo>(getEngine().getErrorHandler());
    // On failure isLoaded stays false, so later needs keep calling load; the unreadable flag is
    // what makes those calls return at once. With info gone, loadedOnce must be false as well,
    // because getAccessInfo and getMemberOf use the reader whenever it is true.
    if (!info->load(source, getEngine().getArchiveDict())) {
        loadedOnce = false;
        unreadable = true;
        info.reset();  // a class that failed keeps none of its bytes: it is never read again
        reportError("Unable to read .class file: " + described);
        return;
    }
    // Both flags are set before the first member or super class is touched: loadedOnce because the
    // reader is now usable, loading because binding the super class can load other classes whose
    // super chain leads back here.
    loadedOnce = true;
    loading = true;
    // The prefix "<c" leaves out the static initialiser "<clinit>", which no source can name,
    // while "<init>" passes and becomes a constructor. Types are not decoded here; that waits
    // until a lookup meets the placeholder.
    for (int i = 0; i < info->n_methods(); ++i)
        if (std::strncmp(info->method(i).getName(), "<c", 2) != 0)
            intern(new MethodPlaceholder(*info, *this, i));
    for (int i = 0; i < info->n_fields(); ++i)
        intern(new FieldPlaceholder(*info, *this, i));

    GlobalDictionary* global = getEngine().getGlobalDict();
    superType = nullptr;
    superPending = false;
    // A class file may name no super class, as that of java/lang/Object does; then superType stays
    // null without a message.
    if (info->getSuper()) {
        TypeNode* found = global ? global->lookupPath(info->getSuper()) : nullptr;
        if (found && found->isA(UserTypeMeta))
            superType = static_cast<UserType*>(found);
        // Three outcomes: a super class that is found lends its chains through import; one not
        // found during a parse may be a source still to be read, so it is marked pending and, for
        // p/Base, "p/Base.java" is tried in each class-path root; outside a parse it is reported
        // as missing.
        if (superType) {
            import(superType);
        } else if (getEngine().isParsing()) {
            superPending = true;
            for (int i = 0; global && i < global->getNumClassPaths(); ++i)
                getEngine().testJavaSource(global->getClassPath(i), info->superClassName() + ".java");
        } else {
            reportError("Cannot find super " + info->superClassName() + " for class " + className());
        }
    }
    interfaces = nullptr;
    UserTypeList* lastInterface = nullptr;  // up to 65535 of them: appended behind the last, not walked to
    // An interface that cannot be found is reported and left out, so the list holds only found
    // types, in class-file order. Unlike the super class, it is not sought again later.
    for (int i = 0; i < info->n_interfaces(); ++i) {
        TypeNode* found = global ? global->lookupPath(info->getInterface(i)) : nullptr;
        if (found && found->isA(UserTypeMeta)) {
            UserTypeList* cell = new UserTypeList(static_cast<UserType*>(found), nullptr);
            if (lastInterface)
                lastInterface->setNext(cell);
            else
                interfaces = cell;
            lastInterface = cell;
        } else {
            reportError(std::string("Cannot find interface ") + info->getInterface(i) + " for class " + className());
        }
    }
    loading = false;
    setLoaded(true);
}

// Copies no members: each bucket gets at most one new cell that points at the ancestor's chain and
// continues with what the ancestor itself inherited. The ancestor is loaded first, which runs its
// own import, so one step up brings in the borrowed chains of the whole line.
void ClassFileDictionary::import(TypeNode* superClass)
{
    if (!superClass ||
        (superClass->getCode() != NodeCode::RemoteUserType && superClass->getCode() != NodeCode::EcmaObjectType)) {
        Firewall::hit(__FILE__, __LINE__, "ClassFileDictionary::import");
        return;
    }
    // The cast gives null for a dictionary that is not a class-file dictionary; such a type has no
    // chains of this kind to lend.
    auto* ancestor = dynamic_cast<ClassFileDictionary*>(static_cast<RemoteUserType*>(superClass)->getClassFileDict());
    // An ancestor that is still loading is this class itself, or a class the super chain loops back to.
    if (!ancestor || ancestor == this || ancestor->loading) {
        Firewall::hit(__FILE__, __LINE__, "ClassFileDictionary::import");
        return;
    }
    if (!ancestor->isLoaded())
        ancestor->load();
    // Chains are borrowed bucket by bucket, so an identifier must fall into the same bucket number
    // in both tables. With different masks a lookup would search the wrong chains.
    if (ancestor->getMask() != getMask()) {
        Firewall::hit(__FILE__, __LINE__, "ClassFileDictionary::import");
        return;
    }
    if (!inherited)
        inherited = new BorrowedChain*[BucketCount]();
    // Counting first allows one block for all the new cells. The block keeps its address when
    // ownInherited grows, so the pointers stored in inherited stay valid.
    int chains = 0;
    for (int i = 0; i < BucketCount; ++i)
        if (ancestor->getChain(i))
            ++chains;
    BorrowedChain* cells = nullptr;
    if (chains > 0) {
        ownInherited.emplace_back(new BorrowedChain[chains]);
        cells = ownInherited.back().get();
    }
    for (int i = 0; i < BucketCount; ++i) {
        inherited[i] = ancestor->inherited ? ancestor->inherited[i] : nullptr;
        if (DictionaryCell* head = ancestor->getChain(i)) {
            // The new cell goes in front of the ancestor's own list, which puts nearer classes
            // first. If Point extends Base and Base extends Object, Point's list for a bucket runs
            // through Base's chain and then Object's, and only the cell for Base's chain is new.
            BorrowedChain* cell = cells++;
            *cell = BorrowedChain{inherited[i], head};
            inherited[i] = cell;
        }
    }
}

namespace {

// Offers the nodes named id from cell to the end of its chain, turning placeholders into declarations
// in place; answers the client's done flag. Inline: every class-file lookup walks chains.
[[gnu::always_inline]] inline bool offerResolving(DictionaryCell* cell, const Identifier* id, LookupClient& client)
{
    // The chain cells are shared with subclasses, so a placeholder replaced during a subclass's
    // lookup is replaced for the declaring class as well. Names are compared by address, which
    // relies on equal names sharing one Identifier.
    for (; cell; cell = cell->next) {
        if (!cell->node || cell->node->getId() != id)
            continue;
        // resolve destroys the placeholder, so its result must go into the cell at once; otherwise
        // the cell would point at freed memory.
        if (cell->node->isA(PlaceholderMeta))
            cell->node = static_cast<PlaceholderNode*>(cell->node)->resolve();
        if (client.look(cell->node))
            return true;
    }
    return false;
}

}  // namespace

void ClassFileDictionary::lookup(const Identifier* id, LookupClient& client)
{
    if (!id)
        return;
    // The same bucket number serves the own chain and the borrowed ones, since import accepts only
    // ancestors with an equal mask.
    int bucket = id->getHash() & getMask();
    if (offerResolving(getChain(bucket), id, client))
        return;
    for (BorrowedChain* borrowed = inherited ? inherited[bucket] : nullptr; borrowed; borrowed = borrowed->next)
        if (offerResolving(borrowed->first, id, client))
            return;
    if (!isLoaded())
        load();
    // The nested lookup returns nothing, so the client is asked whether it has finished. A client
    // that wants more goes on to the next interface and then to the super class.
    for (UserTypeList* cell = interfaces; cell; cell = cell->getNext()) {
        if (!cell->getValue())
            continue;
        cell->getValue()->lookup(id, client);
        if (client.done())
            return;
    }
    // (Loaded: the super class as getSuper gives it, without its call.)
    if (superPending && !loading)
        findPendingSuper();
    // Members of a compiled super class were already offered through the borrowed chains and are
    // offered again here, so a client that collects everything meets them more than once. For a
    // super class found late in source this is the only way in, as it lends no chains.
    if (superType)
        superType->lookup(id, client);
}

// Loads first and then walks one chain; whether the client is done does not matter, because
// nothing follows.
void ClassFileDictionary::lookupOwn(const Identifier* id, LookupClient& client)
{
    if (!id)
        return;
    if (!isLoaded())
        load();
    offerResolving(getChain(id->getHash() & getMask()), id, client);
}

void ClassFileDictionary::lookup(const wchar_t* name, LookupClient& client)
{
    lookup(Identifier::create(name), client);
}

// Answers the outer class, or null for a class that is not a member. The modifiers in access start
// as those of the class file itself and are replaced by the flags of the inner-class record, the
// place where a class file can state that a member class is private, protected or static.
UserType* ClassFileDictionary::getMemberOf(JavaModifiers& access)
{
    if (!isLoaded())
        load();
    access = getAccessInfo();
    // After a failed read there is no reader to ask; access then holds the empty modifiers that
    // getAccessInfo gives.
    if (!loadedOnce)
        return nullptr;
    unsigned flags = 0;
    const char* outer = info->memberClassOf(flags);
    if (outer == nullptr)
        return nullptr;
    access = JavaModifiers(static_cast<int>(flags));
    // The flag records that the search was made, not that it succeeded, so an outer class that is
    // missing is not looked up again on each call.
    if (!outerLooked) {
        outerLooked = true;
        GlobalDictionary* global = getEngine().getGlobalDict();
        TypeNode* found = global != nullptr ? global->lookupPath(outer) : nullptr;
        outerClass = found != nullptr && found->isA(UserTypeMeta) ? static_cast<UserType*>(found) : nullptr;
    }
    return outerClass;
}

UserType* ClassFileDictionary::getSuper()
{
    if (!isLoaded())
        load();
    // While loading is true the search is held back, as load has not finished binding the class.
    if (superPending && !loading)
        findPendingSuper();
    return superType;
}

namespace {

// Whether package has the qualified name of the first length characters of path (a/b/c: "a/b"); the
// unnamed package has the empty name.
bool packageNamed(const PackageDecl* package, const std::string& path, size_t length)
{
    // Compares from the innermost package outwards, eating the path from its end. For
    // "java/util/Map" with length 9, "util" matches at 5, after a '/', and leaves length 4; "java"
    // then matches at 0, which is right only if no named package lies further out.
    for (; package != nullptr && package->getId() != nullptr; package = package->getParentPackage()) {
        char* narrow = package->getId()->getASCII();
        std::string name = narrow != nullptr ? narrow : "";
        delete[] narrow;
        // The guard keeps the unsigned subtraction from wrapping when the package name is longer
        // than what is left of the path; that case fails in the next test.
        size_t start = length > name.size() ? length - name.size() : 0;
        if (length < name.size() || path.compare(start, name.size(), name) != 0 ||
            (start > 0 && path[start - 1] != '/'))
            return false;
        length = start > 0 ? start - 1 : 0;
        if (start == 0)
            return package->getParentPackage() == nullptr || package->getParentPackage()->getId() == nullptr;
    }
    // Reached when the packages run out before the path does. Only an empty rest matches, which is
    // also how the unnamed package fits a class without a '/'.
    return length == 0;
}

// Takes the first top-level class or interface read from source in the package of the given qualified name.
class FirstSourceTypeIn : public FindFirst {
public:
    // The path is kept by reference, so the string must outlive the finder; findPendingSuper holds
    // both as locals, the string declared first.
    FirstSourceTypeIn(const std::string& path, size_t length) : path_(path), length_(length) { }
    bool _look(Node* candidate) override
    {
        int code = candidate != nullptr ? candidate->getCode() : -1;
        if (code != NodeCode::LocalClass && code != NodeCode::LocalInterface)
            return false;
        auto* type = static_cast<UserType*>(candidate);
        // Member and local classes can share the simple name, so a candidate must have no
        // enclosing type and must sit in the wanted package before it is kept.
        return SupertypeIndex::enclosingType(type) == nullptr && packageNamed(type->getPackage(), path_, length_) &&
               keep(candidate);
    }

private:
    const std::string& path_;
    size_t length_;
};

}  // namespace

void ClassFileDictionary::findPendingSuper()
{
    // The super class is a source the parse had not read when the class file was: it is looked for among the
    // units read since, again whenever a header has changed, until it is there. A class whose super class
    // appears is a changed header.
    unsigned long epoch = AbstractInterface::hierarchyEpoch();
    // An unchanged epoch means that nothing new can have appeared since the last search, which
    // makes repeated calls from lookup and getSuper cheap.
    if (info == nullptr || epoch == superSoughtAt)
        return;
    superSoughtAt = epoch;
    // getSuper cannot be null here, since superPending is set only for a class file that names its
    // super class. "p/Base" splits into length 1, the package "p", and the simple name "Base";
    // without a '/' the length is 0 and the whole text is the name.
    std::string path = info->getSuper();
    size_t slash = path.rfind('/');
    size_t length = slash == std::string::npos ? 0 : slash;
    FirstSourceTypeIn found(path, length);
    getEngine().lookup(Identifier::create(path.substr(slash == std::string::npos ? 0 : slash + 1)), found);
    if (found.node() == nullptr || found.node() == type)
        return;
    // The new super class is in place before the two notices go out, so code that asks this class
    // again because of them gets the new answer and starts no further search.
    superPending = false;
    superType = static_cast<UserType*>(found.node());
    AbstractInterface::hierarchyChanged(type);
    SupertypeIndex::headerChanged(type);
}

UserTypeList* ClassFileDictionary::getImplements()
{
    if (!isLoaded())
        load();
    return interfaces;
}

// ---- descriptors ----

namespace {

// Tries the full path on the class path first, then the simple name among what the engine knows.
// Never gives null: for "no/such/Type" the last resort is a message and an unresolved type named
// "Type", so declarations can still be built.
TypeNode* decodeClassName(const std::string& name, ClassFileDictionary& dict)
{
    EngineServices& engine = dict.getEngine();
    if (GlobalDictionary* global = engine.getGlobalDict())
        if (TypeNode* found = global->lookupPath(name.c_str()))
            return found;
    size_t cut = name.rfind('/');
    if (cut == std::string::npos)
        cut = name.rfind('\\');
    std::string simple = cut == std::string::npos ? name : name.substr(cut + 1);
    const Identifier* id = Identifier::create(simple);
    FindFirst finder;
    engine.lookup(id, finder);
    if (finder.node() && finder.node()->isA(UserTypeMeta))
        return static_cast<TypeNode*>(finder.node());
    postClassPathError(engine.getErrorHandler(), "Unable to find type " + name);
    return new UnresolvedUserType(id);
}

// An unknown character, including the end of the text, counts as int, so a broken descriptor still
// yields a type.
TypeNode* decodeBase(char c)
{
    switch (c) {
    case 'B': return ByteType::theByte;
    case 'C': return CharType::theChar;
    case 'D': return DoubleType::theDouble;
    case 'F': return FloatType::theFloat;
    case 'I': return IntType::theInt;
    case 'J': return LongType::theLong;
    case 'S': return ShortType::theShort;
    case 'V': return VoidType::theVoid;
    case 'Z': return BooleanType::theBoolean;
    default: Firewall::hit(__FILE__, __LINE__, "decodeSignature"); return IntType::theInt;
    }
}

}  // namespace

TypeNode* decodeSignature(const char* descriptor, int& position, ClassFileDictionary& dict)
{
    // Array levels are collected first so that a long run of "[" costs no recursion.
    std::vector<Node*> dimensions;
    const char* p = descriptor;
    while (*p == '[') {
        ++position;
        ++p;
        Node* dimension = nullptr;
        if (*p >= '0' && *p <= '9') {
            long long value = 0;
            while (*p >= '0' && *p <= '9') {
                // Clamping after each digit keeps the next product within range however long the
                // number is: 99999999999999 ends as 2147483647.
                value = std::min<long long>(value * 10 + (*p - '0'), INT_MAX);
                ++position;
                ++p;
            }
            dimension = new IntConstant(static_cast<int>(value), nullptr, FileUnknown, -1);
        }
        dimensions.push_back(dimension);
    }
    TypeNode* type;
    // Counts the one character of a primitive, or the 'L'. It is added at the end of the text too,
    // so "[" reports 2 characters for a text of 1, and callers must limit their own advance.
    ++position;
    if (*p == 'L') {
        const char* end = std::strchr(p, ';');
        // With a ';' the distance to it completes the count: "LString;" gives 1 + 7 = 8. Without
        // one the rest of the text is the name, and the count ends exactly at the text's end.
        size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p) - 1;
        position += static_cast<int>(length);
        type = decodeClassName(std::string(p + 1, end ? static_cast<size_t>(end - p - 1) : std::strlen(p + 1)), dict);
    } else {
        type = decodeBase(*p);
    }
    // Built from the innermost level outwards, so that the first '[' becomes the outermost array:
    // "[12[3B" wraps byte in 3 and then in 12, giving byte[12][3].
    for (auto level = dimensions.rbegin(); level != dimensions.rend(); ++level)
        type = new ArrayType(*level, type);
    return type;
}

TypeNode* decodeSignature(const char* descriptor, ClassFileDictionary& dict)
{
    int position = 0;
    return decodeSignature(descriptor, position, dict);
}

// ---- placeholders ----

PlaceholderNode::PlaceholderNode(const Identifier* name, ClassFileDictionary& dict, int index)
    : NamedDeclNode(name, FileUnknown, -1), index(index), dict(dict)
{ }

void PlaceholderNode::visit(AbstractVisitor&) { Firewall::hit(__FILE__, __LINE__, "PlaceholderNode::visit"); }

FieldPlaceholder::FieldPlaceholder(const ClassFileLinkageInfo& info, ClassFileDictionary& dict, int index)
    : PlaceholderNode(Identifier::create(info.field(index).getName()), dict, index)
{
    // The class's fields are known from its load on, before any of them is resolved.
    getId()->markNamesField();
}

// The declaration takes its type from the descriptor and its modifiers from the record, both held
// by the reader, so destroying the placeholder leaves them intact. The caller must drop its
// pointer to the placeholder.
Node* FieldPlaceholder::resolve()
{
    const FieldInfo& record = dict.getInfo().field(index);
    FieldDecl* field = new FieldDecl(getId(), decodeSignature(record.getSignature(), dict), FileUnknown, -1);
    field->setModifier(record.getAccessInfo());
    field->setClassFile(dict.getType());
    delete this;
    return field;
}

MethodPlaceholder::MethodPlaceholder(const ClassFileLinkageInfo& info, ClassFileDictionary& dict, int index)
    : PlaceholderNode(Identifier::create(info.methodName(index)), dict, index)
{ }

// Always gives a declaration, even for a broken descriptor: the method then returns int, has the
// parameters read so far and gets no modifiers.
Node* MethodPlaceholder::resolve()
{
    const MethodInfo& record = dict.getInfo().method(index);
    const char* descriptor = record.getSignature();
    UserType* owner = dict.getType();
    const Identifier* name = getId();
    Node* result;
    if (descriptor[0] != '(') {
        Firewall::hit(__FILE__, __LINE__, "MethodPlaceholder::resolve");
        result = new NamedFunctionDecl(owner, name, IntType::theInt, nullptr, nullptr, nullptr, FileUnknown, -1);
    } else {
        NodeList* parameters = nullptr;
        const char* p = descriptor + 1;
        // The constructor of a member class that is not static takes the enclosing instance first in its
        // descriptor (the compiler adds it); the source's constructor, which calls bind to, has no such
        // parameter. Only that first parameter goes: Inner(Lib other) is (LLib;LLib;)V.
        if (record.getName()[0] == '<')
            if (const char* outer = dict.getInfo().enclosingInstanceClass()) {
                // For outer class Lib and "(LLib;LLib;)V", length is 3 and the ';' is found at
                // p[4], so p moves on by 5 to the second "LLib;". The ';' test keeps a class such
                // as Library from passing as Lib, and is reached only once the whole name has
                // matched.
                size_t length = std::strlen(outer);
                if (p[0] == 'L' && std::strncmp(p + 1, outer, length) == 0 && p[length + 1] == ';')
                    p += length + 2;
            }
        while (*p && *p != ')') {
            int consumed = 0;
            TypeNode* type = decodeSignature(p, consumed, dict);
            // The count can be one more than the text holds, as for "([", so the step is cut to
            // what remains. It is at least 1 while text remains, so the loop ends.
            p += std::min<size_t>(static_cast<size_t>(consumed), std::strlen(p));
            NodeList* cell = new NodeList(new ParmDecl(nullptr, type, FileUnknown, -1), nullptr);
            if (parameters)
                parameters->append(cell);
            else
                parameters = cell;
        }
        if (!*p) {
            Firewall::hit(__FILE__, __LINE__, "MethodPlaceholder::resolve");
            result = new NamedFunctionDecl(owner, name, IntType::theInt, parameters, nullptr, nullptr, FileUnknown, -1);
        } else if (record.getName()[0] == '<') {
            // A constructor gets neither a name nor a return type; the owner stands for both.
            auto* constructor = new ExplicitConstructorDecl(owner, parameters, nullptr, nullptr, FileUnknown, -1);
            constructor->setModifier(record.getAccessInfo());
            result = constructor;
        } else {
            // p stands on the ')', so the return type begins one further. Nothing after it decodes
            // as int.
            auto* method = new NamedFunctionDecl(owner, name, decodeSignature(p + 1, dict), parameters, nullptr,
                                                 nullptr, FileUnknown, -1);
            method->setModifier(record.getAccessInfo());
            result = method;
        }
    }
    delete this;
    return result;
}

BM_ASSERT_NODE_SIZE(FieldPlaceholder);
BM_ASSERT_NODE_SIZE(MethodPlaceholder);
