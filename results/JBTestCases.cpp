// Outcomes, test cases, method groups and the test-case set of a class, with their stored bodies, shown
// forms and the run-case and reference-case files.
#include "JBTestCases.h"

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "JB.h"
#include "JBCallingSequence.h"
#include "JBException.h"
#include "JBStream.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Misc.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"
#include "u_String.h"

// Keeps test results as a tree that can be merged, printed and stored: a set holds method groups
// by method key, a group holds cases by the key of their calling sequence, and a case holds
// outcomes by name. The set, the group and the outcomes each pair a table that owns its values
// with a list for access by index, which does not own them. Cases of test classes bypass the
// groups and sit in a separate list that does own them. A case enters through the set's put, while
// removal starts at the group, which then tells the set.
U_OBJECT_IMPL_NOCOPY(JBOutcome, u_Object)
U_OBJECT_IMPL_NOCOPY(JBOutcomes, u_Object)
U_OBJECT_IMPL_NOCOPY(JBTestCase, u_Object)
U_OBJECT_IMPL_NOCOPY(JBMethodTestCases, u_Object)
U_OBJECT_IMPL_NOCOPY(JBTestCases, u_Object)

Verbose JBTestCases::_verbose;

namespace {

// Equal texts yield the same pointer, which lets JBTestCases::read compare class names by address.
// Null stays null, so an absent name remains distinct from an empty one.
const char* interned(const char* text) { return text ? u_String::unique(text) : nullptr; }

// The values must go first, while the table can still reach them. Null is accepted because a
// stored table can be null when read back.
void deleteTableWithValues(u_HashTable* table)
{
    if (!table)
        return;
    table->deleteMembers();
    delete table;
}

}  // namespace

// --- JBOutcome ---------------------------------------------------------------------------------------

// The value is kept as an interned text whether or not it held an address to mask: the caller's text may
// be gone before the outcome is.
JBOutcome::JBOutcome(const char* name, const char* value) : _name(interned(name)), value(interned(hideAddress(value)))
{ }

// Replaces the hexadecimal digits after an "@" with at most six X, so that values differing only
// in an address of six or more digits become equal. For example, "Foo@1a2b3c4d" becomes
// "Foo@XXXXXX": the first six digits give an X each and the last two are dropped. Null, or a text
// without "@", comes back as the very pointer passed in, not interned, which is why the
// constructor interns the result itself.
const char* JBOutcome::hideAddress(const char* text)
{
    if (text == nullptr || std::strchr(text, '@') == nullptr)
        return text;
    std::string masked;
    const size_t n = std::strlen(text);
    size_t i = 0;
    while (i < n) {
        const char c = text[i++];
        masked += c;
        if (c != '@')
            continue;
        // The index moves past the whole run of digits while X is added for the first six alone.
        // The cast matters because isxdigit is undefined for negative char values.
        for (int digits = 0; i < n && std::isxdigit(static_cast<unsigned char>(text[i])); ++i, ++digits)
            if (digits < 6)
                masked += 'X';
        // With "@1@2" the second "@" ends the first run and is copied here, so the following 2
        // stays and the result is "@X@2".
        if (i < n)
            masked += text[i++];  // the character ending the run is never a new "@" to mask after
    }
    return u_String::unique(masked.c_str());
}

void JBOutcome::show(FILE* f)
{
    _u_fprintf(f, "    %s = %s\n", _u_strnull(_name), _u_strnull(value));
    showState(f, state, text);
}

void JBOutcome::showState(FILE* f, int state, const char* text)
{
    // Indexed by state. Slot 2 is null because an incorrect outcome needs its text printed too and
    // is handled before the table is used; keep that test first.
    static const char* const kStates[] = {"Unknown.", "Correct.", nullptr, "Ignored.", "Deleted."};
    _u_fprintf(f, "        - State: ");
    if (state == 2)
        _u_fprintf(f, "Incorrect: %s.", _u_strnull(text));
    else if (state >= 0 && state <= 4)
        _u_fprintf(f, "%s", kStates[state]);
    else
        U_NYI("JBOutcome::showState");
    _u_fprintf(f, "\n");
}

// The order of these fields is the stored format, and readExternal must take them back in the same
// order.
void JBOutcome::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(_name);
    out->writeCharp(value);
    out->writeInt(state);
    out->writeCharp(text);
}

// There is no version to test here, so a stored outcome has exactly these four fields. The value
// is taken as stored, without going through hideAddress again.
void JBOutcome::readExternal(u_ObjectInput* in)
{
    _name = in->readCharp();
    value = in->readCharp();
    state = in->readInt();
    text = in->readCharp();
}

// --- JBOutcomes --------------------------------------------------------------------------------------

JBOutcomes::JBOutcomes() : _table(new u_HashTable()), list(new u_Array()) { }

// The list refers to outcomes that the table owns, so it is deleted without its members. The same
// holds for etcFailures: the array goes, but the failures in it belong elsewhere, and after a read
// they are among the extras of the record read.
JBOutcomes::~JBOutcomes()
{
    delete list;
    deleteTableWithValues(_table);
    delete exceptionFound;
    delete etcFailures;
}

// Takes ownership of the outcome through the table. A name should be put once per object, because
// the list is appended to without looking for an earlier outcome of that name. The containers are
// created on demand since a read can leave them null.
void JBOutcomes::put(const char* name, JBOutcome* outcome)
{
    if (!_table)
        _table = new u_HashTable();
    if (!list)
        list = new u_Array();
    _table->put(u_String::unique(_u_strnull(name)), outcome);
    list->add(outcome);
}

JBOutcome* JBOutcomes::get(const char* name)
{
    return _table && name ? static_cast<JBOutcome*>(_table->get(u_String::unique(name))) : nullptr;
}

// Creates a missing table so that the caller gets an enumeration even when there are no outcomes.
// The caller must delete the enumeration, as show does through its unique_ptr.
u_Enumeration* JBOutcomes::elements()
{
    if (!_table)
        _table = new u_HashTable();
    return _table->elements();
}

int JBOutcomes::numElements() const { return list ? list->size() : 0; }

JBOutcome* JBOutcomes::elementAt(int i) const { return list ? static_cast<JBOutcome*>(list->at(i)) : nullptr; }

void JBOutcomes::add(JBETCFailure* failure)
{
    if (!etcFailures)
        etcFailures = new u_Array();
    etcFailures->add(failure);
}

bool JBOutcomes::hasOutcomeErrors() const
{
    for (int i = 0; i < numElements(); ++i)
        if (elementAt(i)->isRegressionError())
            return true;
    return false;
}

// Builds outcomes with their own JBOutcome objects and their own exception, because the destructor
// of each side deletes those. Names, values and texts are shared as pointers, which the outcomes
// do not free.
JBOutcomes* JBOutcomes::makeCopyForRTC() const
{
    auto* copy = new JBOutcomes();
    for (int i = 0; i < numElements(); ++i) {
        const JBOutcome* source = elementAt(i);
        // The constructor is given a null value and the real one is assigned afterwards, so it is
        // carried over exactly as held, with no second pass through hideAddress.
        auto* outcome = new JBOutcome(source->_name, nullptr);
        outcome->value = source->value;
        outcome->state = source->state;
        outcome->text = source->text;
        copy->put(source->_name, outcome);
    }
    copy->exceptionFound = exceptionFound ? exceptionFound->makeCopyForRTC() : nullptr;
    if (etcFailures)
        copy->etcFailures = u_Array::copy(etcFailures);
    copy->programHangs = programHangs;
    copy->runtimeExitCalled = runtimeExitCalled;
    return copy;
}

void JBOutcomes::show(FILE* f)
{
    _u_fprintf(f, "Outcomes = {\n");
    for (int i = 0; etcFailures && i < etcFailures->size(); ++i)
        etcFailures->at(i)->show(f);
    if (programHangs)
        _u_fprintf(f, "    <PROGRAM-HANGS>\n");
    if (runtimeExitCalled)
        _u_fprintf(f, "    <PROGRAM-called Runtime.exit()>\n");
    if (exceptionFound)
        exceptionFound->showForOutcomes(f);
    // The outcomes come in the order of the table's enumeration, which need not be the order of
    // the list that elementAt follows.
    std::unique_ptr<u_Enumeration> values(elements());
    while (values->hasMoreElements())
        static_cast<JBOutcome*>(values->nextElement())->show(f);
    _u_fprintf(f, "}\n");
}

void JBOutcomes::writeExternal(u_ObjectOutput* out)
{
    out->writeObject(_table);
    out->writeObject(exceptionFound);
    out->writeObject(list);
    out->writeBool(programHangs);
    out->writeBool(runtimeExitCalled);
    out->writeObject(etcFailures);
}

void JBOutcomes::readExternal(u_ObjectInput* in, int version)
{
    // The table claims the outcomes as owned. The list below holds the same objects and must
    // therefore be read with false: a second claim on them would fail the read as corrupted.
    _table = jbReadTable(in, JB_CODE_OUTCOME, true);
    exceptionFound = jbReadOwned<JBException>(in);
    if (version >= 1)
        list = jbReadArray(in, JB_CODE_OUTCOME, false);
    else if (_table)
        list = _table->toArray();
    if (version >= 2)
        programHangs = in->readBool();
    // The checks follow the stored order, not the version numbers. A version 3 record has
    // programHangs followed directly by etcFailures; reading runtimeExitCalled from it would take
    // a byte of the next field and shift the rest.
    if (version >= 4)
        runtimeExitCalled = in->readBool();
    if (version >= 3)
        etcFailures = jbReadArray(in, JB_CODE_ETC_FAILURE, false);
}

// --- JBTestCase --------------------------------------------------------------------------------------

JBTestCase::~JBTestCase() { delete outcomes; }

// Null marks a case without a calling sequence. Such a case cannot be looked up in a group, and
// putting it again lists it again.
const char* JBTestCase::getKey() const { return callingSequence ? callingSequence->getKey() : nullptr; }

bool JBTestCase::hasOutcomeErrors() const { return outcomes && outcomes->hasOutcomeErrors(); }

JBException* JBTestCase::getExceptionFound() const { return outcomes ? outcomes->getExceptionFound() : nullptr; }

void JBTestCase::setExceptionFound(JBException* e)
{
    // The exception is kept in the outcomes, not in the case, so they must exist first. Without
    // them nothing is stored and e stays with the caller.
    if (U_ASSERT(outcomes != nullptr))
        outcomes->setExceptionFound(e);
}

// The outcomes are copied because each case deletes its own. The calling sequence is shared and no
// case deletes it, so it has to outlive both the original and the copy.
JBTestCase* JBTestCase::makeCopyForRTC() const
{
    auto* copy = new JBTestCase();
    copy->input = input;
    copy->outcomes = outcomes ? outcomes->makeCopyForRTC() : nullptr;
    copy->method = method;
    copy->methodKey = methodKey;
    copy->v1Text = v1Text;
    copy->callingSequence = callingSequence;
    copy->v0Flag = v0Flag;
    copy->testClass = testClass;
    return copy;
}

// Removes blanks and tabs that stand directly before a newline and keeps the others, including
// those at the very end: "a \t\nb " becomes "a\nb ". The result is interned, so an interned text
// that needs no change comes back as the same pointer; the re-keying in
// JBMethodTestCases::readExternal relies on that.
const char* JBTestCase::skipSpuriousWhites(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::string result;
    size_t pendingFrom = std::string::npos;  // start of the blanks and tabs not yet known to be kept
    for (const char* p = text; *p; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (pendingFrom == std::string::npos)
                pendingFrom = result.size();
        } else if (*p == '\n') {
            // Blanks were appended as they came, so a newline cuts the result back to where their
            // run began. In "a \t\n" the run starts at 1, and the length drops from 3 to 1 before
            // the newline is added.
            if (pendingFrom != std::string::npos)
                result.resize(pendingFrom);
            pendingFrom = std::string::npos;
        } else {
            pendingFrom = std::string::npos;
        }
        result += *p;
    }
    return u_String::unique(result.c_str());
}

void JBTestCase::show(FILE* f)
{
    _u_fprintf(f, "Input = {\n");
    if (callingSequence)
        callingSequence->show(f);
    else
        _u_fprintf(f, "%s", _u_strnull(input));
    _u_fprintf(f, "}\n");
    if (outcomes)
        outcomes->show(f);
    else
        _u_fprintf(f, "Outcomes = {\n    No Errors Found\n}\n");
}

// testClass is not among the stored fields; the set keeps such cases in its separate
// testClassCases list instead.
void JBTestCase::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(input);
    out->writeObject(outcomes);
    out->writeCharp(method);
    out->writeCharp(methodKey);
    out->writeBool(v0Flag);
    out->writeCharp(v1Text);
    out->writeObject(callingSequence);
}

void JBTestCase::readExternal(u_ObjectInput* in, int version)
{
    input = skipSpuriousWhites(in->readCharp());
    outcomes = jbReadOwned<JBOutcomes>(in);
    method = in->readCharp();
    methodKey = in->readCharp();
    v0Flag = in->readBool();
    if (version >= 1)
        v1Text = in->readCharp();
    // Read as a reference, without a claim, because the case does not own its calling sequence.
    // One that no other object owns is released with the extras of the record read.
    if (version >= 2)
        callingSequence = jbReadReference<JBCallingSequence>(in);
}

// --- JBMethodTestCases -------------------------------------------------------------------------------

JBMethodTestCases::JBMethodTestCases(const char* method, const char* methodKey, JBTestCases* owner)
    : table(new u_HashTable()), method(interned(method)), methodKey(interned(methodKey)), list(new u_Array()),
      owner(owner)
{ }

// The cases go with the table. The owner is a pointer back to the set that holds this group and
// must not be deleted here.
JBMethodTestCases::~JBMethodTestCases()
{
    delete list;
    deleteTableWithValues(table);
}

void JBMethodTestCases::put(JBTestCase* tc)
{
    const char* key = tc->getKey();
    if (!table)
        table = new u_HashTable();
    if (!list)
        list = new u_Array();
    if (key == nullptr) {
        list->add(tc);  // a case without a calling sequence has no key: it is listed only
        return;
    }
    // The lookup has to precede table->put, which overwrites the entry. A different case under the
    // same key takes the old one's place in the list, the same case leaves the list alone, and a
    // new key is appended, so a keyed case is listed once.
    auto* old = static_cast<JBTestCase*>(table->get(key));
    if (old && old != tc) {
        list->replaceMember(old, tc);  // the replaced case stays with whoever still holds it
    } else if (!old) {
        list->add(tc);
    }
    table->put(key, tc);
}

// Matches by key, not by identity: the result is the stored case with the same calling sequence
// key, which can be a different object from tc.
JBTestCase* JBMethodTestCases::get(JBTestCase* tc)
{
    const char* key = tc ? tc->getKey() : nullptr;
    return table && key ? static_cast<JBTestCase*>(table->get(key)) : nullptr;
}

// Takes the case out of the group and then out of the owner's flat list. Once the table has given
// up its entry the group no longer destroys the case, so the caller becomes responsible for it.
// The table entry goes by key, so tc should be the case stored under that key.
void JBMethodTestCases::remove(JBTestCase* tc)
{
    if (const char* key = tc->getKey(); key && table)
        table->remove(key);
    if (list)
        list->remove(tc);
    if (owner)
        owner->remove(tc);
}

int JBMethodTestCases::numElements() const { return list ? list->size() : 0; }

JBTestCase* JBMethodTestCases::elementAt(int i) const { return list ? static_cast<JBTestCase*>(list->at(i)) : nullptr; }

void JBMethodTestCases::show(FILE* f)
{
    _u_fprintf(f, "###\n");
    _u_fprintf(f, "### Test Cases for method \"%s\":\n", _u_strnull(methodKey));
    _u_fprintf(f, "###\n");
    _u_fprintf(f, "\n");
    _u_sepDashLine(f);
    for (int i = 0; i < numElements(); ++i) {
        elementAt(i)->show(f);
        _u_sepDashLine(f);
    }
}

void JBMethodTestCases::writeExternal(u_ObjectOutput* out)
{
    out->writeObject(table);
    out->writeCharp(method);
    out->writeCharp(methodKey);
    out->writeObject(list);
    out->writeObject(owner);
}

// The table claims the cases and the list then refers to the same objects, as in
// JBOutcomes::readExternal.
void JBMethodTestCases::readExternal(u_ObjectInput* in, int version)
{
    table = jbReadTable(in, JB_CODE_TEST_CASE, true);
    method = in->readCharp();
    methodKey = in->readCharp();
    list = jbReadArray(in, JB_CODE_TEST_CASE, false);
    // The owner is the set whose body is still being read when the group is part of one, and an
    // object in that state cannot be claimed. It has to be read as a plain reference.
    if (version >= 1)
        owner = jbReadReference<JBTestCases>(in);
    if (!table)
        return;
    // Keys are stored as they were made; older writers left blanks before line ends. The table is
    // re-keyed in place: nothing read in this file is freed while the file is read.
    std::vector<const char*> stale;
    std::unique_ptr<u_Enumeration> keys(table->keys());
    while (keys->hasMoreElements()) {
        const char* key = static_cast<const char*>(keys->nextElement());
        // Comparing pointers is enough because the cleaned text is interned: a key with blanks
        // before a newline yields a different pointer.
        if (JBTestCase::skipSpuriousWhites(key) != key)
            stale.push_back(key);
    }
    // The enumeration ends before the table is changed. Removing and adding entries during the
    // walk could make it skip or repeat keys, hence the separate list of stale ones.
    keys.reset();
    for (const char* key : stale) {
        // The case is fetched before its entry goes, since the table is what leads to it. A case
        // under "a \n" ends up under "a\n".
        u_Object* tc = table->get(key);
        table->remove(key);
        table->put(JBTestCase::skipSpuriousWhites(key), tc);
    }
}

// --- JBTestCases -------------------------------------------------------------------------------------

JBTestCases::JBTestCases(const char* className)
    : table(new u_HashTable()), cases(new u_Array()), className(interned(className)), testClassCases(new u_Array())
{ }

JBTestCases::~JBTestCases()
{
    // Does nothing for a set that was not read from a file. For one that was, it also drops the
    // entry for this address, which a later set at the same address would otherwise find. Calling
    // sequences can be destroyed here while cases still point to them, so the destructors that run
    // below must not follow those pointers.
    jbReleaseExtras(this);
    delete cases;
    // Cases of test classes are in no method group: this set is their only owner.
    if (testClassCases)
        testClassCases->deleteMembers();
    delete testClassCases;
    deleteTableWithValues(table);
}

void JBTestCases::clinit() { _verbose.init("JBTestCases", false); }

// Adds a case, or replaces the stored one with the same method key and calling sequence key.
// Ownership passes to the group's table for a keyed case and to testClassCases for a case of a
// test class, which is appended without a search for an earlier one.
void JBTestCases::put(JBTestCase* tc)
{
    if (!cases)
        cases = new u_Array();
    if (!testClassCases)
        testClassCases = new u_Array();
    if (!table)
        table = new u_HashTable();
    if (tc->testClass) {
        testClassCases->add(tc);
        return;
    }
    // Must be looked up before group->put, after which the same lookup would return tc and the
    // replaced case could no longer be found in the flat list.
    JBTestCase* old = get(tc);
    auto* group = static_cast<JBMethodTestCases*>(table->get(u_String::unique(_u_strnull(tc->methodKey))));
    if (!group) {
        group = new JBMethodTestCases(tc->method, tc->methodKey, this);
        // The literal has to equal what _u_strnull gives for null, because lookups build their key
        // that way. If they differed, each case without a method key would start a new group.
        table->put(group->methodKey ? group->methodKey : u_String::unique("(null)"), group);
    }
    // The flat list changes in step with the group: a replacement keeps the count, putting the
    // same object again changes nothing, and a case that was not found is appended below.
    if (old && old != tc)
        cases->replaceMember(old, tc);
    group->put(tc);
    if (!old)
        cases->add(tc);
}

JBTestCase* JBTestCases::get(JBTestCase* tc)
{
    JBMethodTestCases* group = get(tc ? tc->methodKey : nullptr);
    return group ? group->get(tc) : nullptr;
}

JBMethodTestCases* JBTestCases::get(const char* methodKey)
{
    if (!table)
        return nullptr;
    return static_cast<JBMethodTestCases*>(table->get(u_String::unique(_u_strnull(methodKey))));
}

// Takes the case out of the flat list alone. To remove a case completely, call
// JBMethodTestCases::remove, which clears the group first and then calls this.
void JBTestCases::remove(JBTestCase* tc)
{
    if (cases)
        cases->remove(tc);
}

JBTestCase* JBTestCases::elementAt(int i) const { return cases ? static_cast<JBTestCase*>(cases->at(i)) : nullptr; }

int JBTestCases::numElements() const { return cases ? cases->size() : 0; }

int JBTestCases::numElementsWithTestClasses() const
{
    return numElements() + (testClassCases ? testClassCases->size() : 0);
}

// Counts errors, not cases: a case with two wrong outcomes and an exception that is a regression
// error adds 3. Cases of test classes are not visited.
int JBTestCases::numRegressionErrors() const
{
    int count = 0;
    for (int i = 0; i < numElements(); ++i) {
        const JBTestCase* tc = elementAt(i);
        for (int k = 0; tc->outcomes && k < tc->outcomes->numElements(); ++k)
            if (tc->outcomes->elementAt(k)->isRegressionError())
                ++count;
        if (JBException* e = tc->getExceptionFound(); e && e->isRegressionError())
            ++count;
    }
    return count;
}

// A case holds one exception at most, so it adds at most 1 here. Cases of test classes are left
// out, as in numRegressionErrors.
int JBTestCases::numUncaughtRuntimeExceptions() const
{
    int count = 0;
    for (int i = 0; i < numElements(); ++i)
        if (JBException* e = elementAt(i)->getExceptionFound(); e && e->isURE())
            ++count;
    return count;
}

void JBTestCases::show(FILE* f)
{
    if (table) {
        std::unique_ptr<u_Enumeration> groups(table->elements());
        while (groups->hasMoreElements()) {
            _u_fprintf(f, "\n");
            static_cast<JBMethodTestCases*>(groups->nextElement())->show(f);
        }
    }
    // Cases of test classes are in no group, so they are printed last and without a method
    // heading.
    for (int i = 0; testClassCases && i < testClassCases->size(); ++i) {
        _u_fprintf(f, "\n");
        testClassCases->at(i)->show(f);
    }
}

void JBTestCases::writeExternal(u_ObjectOutput* out)
{
    out->writeObject(table);
    out->writeCharp(className);
    out->writeObject(cases);
    out->writeObject(testClassCases);
}

void JBTestCases::readExternal(u_ObjectInput* in, int version)
{
    // Reading the table claims the groups, and each group claims its cases while its own body is
    // read. That is why the flat list of the same cases is read without claims.
    table = jbReadTable(in, JB_CODE_METHOD_TEST_CASES, true);
    className = in->readCharp();
    if (version >= 1)
        cases = jbReadArray(in, JB_CODE_TEST_CASE, false);
    if (!cases)
        cases = new u_Array();
    // Here the members are claimed, since the destructor of this set deletes them and no group
    // owns them.
    if (version >= 2)
        testClassCases = jbReadArray(in, JB_CODE_TEST_CASE, true);
    if (!testClassCases)
        testClassCases = new u_Array();
    if (!table)
        table = new u_HashTable();
}

// --- files -------------------------------------------------------------------------------------------

JBTestCases* JBTestCases::readFile(const char* path, bool container)
{
    _verbose.out("readFile (%s)\n", path);
    const char* reason = nullptr;
    // A null result has two meanings. With reason still null there is no file, which is not an
    // error; with a reason set the file could not be read or holds something other than a
    // test-case set.
    u_Object* object = jbReadOneObject(path, container, JB_CODE_TEST_CASES, &reason);
    if (reason) {
        // Kept aside rather than deleted: the user's cases survive a transient read failure. Only a regular
        // file is moved: a link, a device or a FIFO at the path stays where it stands.
        struct stat status { };
        // lstat examines the path itself, where stat would follow a link and report the regular
        // file behind it.
        if (::lstat(path, &status) == 0 && S_ISREG(status.st_mode))
            _u_rename(path, u_String::printf("%s.unreadable", path));
        _u_error("%s: removing it", reason);
    }
    _verbose.out("readFile (%s): returning 0x%jx\n", path, static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(object)));
    return static_cast<JBTestCases*>(object);
}

JBTestCases* JBTestCases::read(const char* path, const char* className, bool container)
{
    JBTestCases* set = readFile(path, container);
    if (set == nullptr)
        return nullptr;
    const char* wanted = interned(className);
    // An address comparison stands in for a text comparison, so it depends on the stored name
    // being interned when it is read.
    if (set->className != wanted) {
        const char* stored = set->className;
        // The four numbers are shortened addresses of the stored name, its interned form, the name
        // asked for and its interned form. If the first two differ, the stored name was not
        // interned. The text is built while the set still exists.
        const char* text = u_String::printf("[%s]!=[%s]\n%d %d %d %d", _u_strnull(stored), _u_strnull(className),
                                            static_cast<int>(reinterpret_cast<uintptr_t>(stored)),
                                            static_cast<int>(reinterpret_cast<uintptr_t>(interned(stored))),
                                            static_cast<int>(reinterpret_cast<uintptr_t>(className)),
                                            static_cast<int>(reinterpret_cast<uintptr_t>(wanted)));
        U_NYI(text);
        delete set;  // never handed out, so nobody else holds it
        return nullptr;
    }
    return set;
}

// Gives a new empty set both when there is no file and when the file belongs to another class. The
// caller owns the result in either case.
JBTestCases* JBTestCases::readOrCreate(const char* path, const char* className, bool container)
{
    JBTestCases* set = read(path, className, container);
    _verbose.out("readOrCreate (%s): read is 0x%jx\n", path, static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(set)));
    return set ? set : new JBTestCases(className);
}

// The container flag must match the one used for reading. The methods below pass false for run
// cases and true for reference cases.
void JBTestCases::write(const char* path, bool container)
{
    _verbose.out("write (%s): writting 0x%jx\n", path, static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(this)));
    u_ObjectOutput out(path, container);
    out.writeObject(this);
    out.close();
}

JBTestCases* JBTestCases::readRunCases(const char* className, const char* prefix, const char* work)
{
    return read(JB::sstcPath(className, prefix, work), className, false);
}

JBTestCases* JBTestCases::readOrCreateRunCases(const char* className, const char* prefix)
{
    return readOrCreate(JB::sstcPath(className, prefix, nullptr), className, false);
}

void JBTestCases::writeRunCases(const char* prefix, const char* work)
{
    write(JB::sstcPath(className, prefix, work), false);
}

void JBTestCases::deleteRunCases(const char* className, const char* prefix, const char* work)
{
    const char* path = JB::sstcPath(className, prefix, work);
    _verbose.out("deleteRunCases, path = %s\n", path);
    _u_unlink_chk(path);
}

JBTestCases* JBTestCases::readReferenceCases(const char* className, const char* dir, const char* work)
{
    return read(JB::satcPath(className, dir, work), className, true);
}

// A given path wins over the one derived from the class name. writeReferenceCases makes the same
// choice, so a set read with a null path is written back to the same place.
JBTestCases* JBTestCases::readOrCreateReferenceCases(const char* className, const char* path)
{
    return readOrCreate(path ? path : JB::satcPath(className, nullptr, nullptr), className, true);
}

void JBTestCases::writeReferenceCases(const char* path)
{
    write(path ? path : JB::satcPath(className, nullptr, nullptr), true);
}

// Unlinks the file as a whole, so anything stored there besides the test cases goes too.
void JBTestCases::deleteReferenceCases(const char* className, const char* dir, const char* work)
{
    const char* path = JB::satcPath(className, dir, work);
    _verbose.out("deleteReferenceCases, path = %s\n", path);
    _u_unlink_chk(path);
}

// Takes a complete path where deleteReferenceCases takes folders, with null meaning the default
// place. Its message goes to standard output whatever the verbose setting.
void JBTestCases::deleteReferenceCases_new(const char* className, const char* path)
{
    if (!path)
        path = JB::satcPath(className, nullptr, nullptr);
    std::printf("C++: _new: deleteReferenceCases, path = %s\n", path);
    _u_unlink_chk(path);
}
