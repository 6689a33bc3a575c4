// Test settings: first-run values, the stored body with its older versions, the settings file, the
// category overrides, the suppression table and the suppression test of an exception.
#include "JBC.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "JB.h"
#include "JBException.h"
#include "JBStream.h"
#include "u_Error.h"
#include "u_Handles.h"
#include "u_Misc.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_String.h"

// Holds the process's test settings and decides whether an exception is suppressed. One settings
// object, _jbc, carries the stored values, and five categories can also be overridden by static
// values that are not written to the file. The suppression table is static too, but travels in the
// settings file: writeExternal stores it, and read moves the table it finds into its place. clinit
// loads the settings at start-up and clend writes them at the end. The static state is used under
// one recursive mutex.
U_OBJECT_IMPL_NOCOPY(JBC, u_Object)
U_OBJECT_IMPL_NOCOPY(JBCSuppression, u_Object)

JBC* JBC::_jbc = nullptr;
// Null stands for an empty table. The first added entry creates it, and read and
// deleteSuppressionsTable replace or drop it.
u_Array* JBC::_suppressionsTable = nullptr;
Verbose JBC::_verbose;
// An override counts only once its set flag is true, which keeps "overridden with false" apart
// from "not overridden".
JBC::Override JBC::_exceptionsInThrowsO;
JBC::Override JBC::_illegalArgumentExceptionsO;
JBC::Override JBC::_explicitlyThrownExceptionsO;
JBC::Override JBC::_exceptionsCaughtByEmptyCatchO;
JBC::Override JBC::_trivialNPEO;

namespace {

// Guards the settings in use, the category overrides and the suppression table: Java callers reach them
// from any thread. Recursive, as one operation calls another. Never destroyed, so that exit-time callers
// still find it.
std::recursive_mutex& settingsMutex()
{
    // The language runs this initialisation once, even if several threads arrive here together.
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

using SettingsLock = std::lock_guard<std::recursive_mutex>;

// Destroys the entries of a suppression table. An entry a Java object reaches through its handle loses the
// handle at once and goes when the last native call reading it returns.
void destroyEntries(u_Array* table)
{
    for (int i = 0; i < table->size(); ++i)
        u_Handles::destroy(table->at(i));
    // Leaves an empty array behind; the callers delete the array itself.
    table->removeAllElements();
}

// Null is kept as null and not turned into an empty text, because matches treats a null pattern in
// its own way.
const char* interned(const char* text) { return text ? u_String::unique(text) : nullptr; }

// A null pattern matches only a null text; otherwise the '*' wildcard match.
bool matches(const char* pattern, const char* text)
{
    // At least one side is null here, so the pointers are equal only if both are.
    if (pattern == nullptr || text == nullptr)
        return pattern == text;
    return u_Misc::regexp_matches(pattern, text);
}

// The signature up to and including its last ')'; the whole text without one.
const char* cutAfterLastParen(const char* signature)
{
    if (signature == nullptr)
        return nullptr;
    const char* paren = std::strrchr(signature, ')');
    if (paren == nullptr)
        return u_String::unique(signature);
    // The +1 keeps the parenthesis: for "(I)V" it is at index 2, so three characters remain,
    // "(I)".
    return u_String::unique(std::string(signature, static_cast<size_t>(paren - signature + 1)).c_str());
}

// The settings in use, created on first need when start-up has not run yet. Under the settings lock.
JBC* settings()
{
    if (JBC::_jbc == nullptr)
        JBC::_jbc = new JBC();
    return JBC::_jbc;
}

// The override wins over the stored value: stored true with an override of false gives false. The
// caller must hold the settings lock, since settings() may create the object.
bool category(const JBC::Override& o, bool JBC::*member) { return o.set ? o.value : settings()->*member; }

// One setting read or written under the settings lock.
bool readSetting(bool JBC::*member)
{
    SettingsLock lock(settingsMutex());
    return settings()->*member;
}
void writeSetting(bool JBC::*member, bool value)
{
    // The change is made in memory only; it reaches the file when persist or clend writes the
    // settings.
    SettingsLock lock(settingsMutex());
    settings()->*member = value;
}

}  // namespace

// --- JBCSuppression ----------------------------------------------------------------------------------

JBCSuppression::JBCSuppression(const char* cl, const char* method, const char* exception, const char* comment)
    : cl(interned(cl)), method(interned(method)), exception(interned(exception)), comment(interned(comment))
{ }

// The form for candidates made from stack frames. Cutting the signature drops the return type, so
// an entry's method pattern names parameters only.
JBCSuppression::JBCSuppression(const char* cl, const char* method, const char* exception, const char* signature,
                               const char* comment)
    : cl(interned(cl)), method(interned(method)), exception(interned(exception)),
      signature(cutAfterLastParen(signature)), comment(interned(comment))
{ }

// Here this object is the pattern and the candidate is the concrete place. Class, exception and
// method must all match. A method pattern without a parenthesis is compared with the name alone
// and so covers every overload.
bool JBCSuppression::contains(const JBCSuppression* candidate) const
{
    if (!matches(cl, candidate->cl) || !matches(exception, candidate->exception))
        return false;
    // A pattern such as "add(I)" is compared with name and parameters joined: method "add" with
    // signature "(I)" gives "add(I)". Without a signature the name stands alone.
    if (method && std::strchr(method, '(') && candidate->method) {
        std::string full = std::string(candidate->method) + (candidate->signature ? candidate->signature : "");
        return matches(method, full.c_str());
    }
    return matches(method, candidate->method);
}

// The signature is not stored, since contains reads it only from the candidate; entries carry
// their parameters inside the method text.
void JBCSuppression::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(cl);
    out->writeCharp(method);
    out->writeCharp(exception);
    out->writeCharp(comment);
}

void JBCSuppression::readExternal(u_ObjectInput* in)
{
    cl = in->readCharp();
    method = in->readCharp();
    exception = in->readCharp();
    comment = in->readCharp();
}

// --- JBC object --------------------------------------------------------------------------------------

JBC::JBC()
    : exceptionsInThrows_(true), illegalArgumentExceptions_(true), explicitlyThrownExceptions_(true),
      exceptionsCaughtByEmptyCatch_(true), trivialNPE_(true), showAllClassesAccessed_(false), showTestCases_(true),
      turnSuppressionsOff_(false), executeAutomatic_(true), executeUserDefined_(true), reportURE_(true),
      performART_(true)
{ }

void JBC::writeExternal(u_ObjectOutput* out)
{
    // This order is the file format and differs from the constructor's: turnSuppressionsOff_ comes
    // before showAllClassesAccessed_. readExternal has to follow it.
    for (bool b : {exceptionsInThrows_, illegalArgumentExceptions_, explicitlyThrownExceptions_,
                   exceptionsCaughtByEmptyCatch_, trivialNPE_, turnSuppressionsOff_, showAllClassesAccessed_,
                   showTestCases_, executeAutomatic_, executeUserDefined_, reportURE_, performART_})
        out->writeBool(b);
    // The table in use is written, not a member of this object, so any settings object that is
    // written takes the current suppressions along.
    out->writeObject(_suppressionsTable);
}

void JBC::readExternal(u_ObjectInput* in, int version)
{
    if (version <= 0) {
        in->cannotReadOldVersion(version, this);
        return;
    }
    // Bodies before version 4 lack two of the settings. They become true, the value the
    // constructor also gives them.
    const bool full = version >= 4;
    exceptionsInThrows_ = in->readBool();
    illegalArgumentExceptions_ = in->readBool();
    explicitlyThrownExceptions_ = in->readBool();
    exceptionsCaughtByEmptyCatch_ = full ? in->readBool() : true;
    trivialNPE_ = in->readBool();
    turnSuppressionsOff_ = in->readBool();
    showAllClassesAccessed_ = in->readBool();
    showTestCases_ = full ? in->readBool() : true;
    executeAutomatic_ = in->readBool();
    executeUserDefined_ = in->readBool();
    // Only version 5 has an extra flag here. It is read and dropped so that reportURE_ and
    // performART_ come from their own positions.
    if (version == 5)
        in->readBool();
    reportURE_ = in->readBool();
    performART_ = in->readBool();
    // Kept in the object for now, so the table in use is not touched until read knows that it has
    // a settings object.
    readTable = jbReadArray(in, JB_CODE_SUPPRESSION, true);
}

JBC::~JBC()
{
    jbReleaseExtras(this);
    // Still set only if read did not take the table over, so the table in use is never destroyed
    // from here.
    if (readTable)
        destroyEntries(readTable);
    delete readTable;
}

// --- settings file -----------------------------------------------------------------------------------

void JBC::clinit()
{
    SettingsLock lock(settingsMutex());
    static bool started = false;
    // A separate flag is needed because _jbc may be filled before start-up; in that case the rest
    // of the start-up still has to run once.
    if (started)
        return;
    started = true;
    _verbose.init("JBC", true);
    // Settings already made on first need (a setter called before start-up) are the ones in use: replacing
    // them would lose those changes.
    if (_jbc == nullptr)
        _jbc = readOrCreate();
}

void JBC::clend()
{
    SettingsLock lock(settingsMutex());
    // Writes only settings that exist, whereas persist creates default ones first if there are
    // none.
    if (_jbc)
        _jbc->write();
}

const char* JBC::pathToFile() { return u_String::printf("%s%c%s", JB::persistDir(), '/', "kovra.jbc"); }

JBC* JBC::read()
{
    SettingsLock lock(settingsMutex());
    const char* reason = nullptr;
    auto* settings = static_cast<JBC*>(jbReadOneObject(pathToFile(), false, JB_CODE_JBC, &reason));
    // Reported before the null test, as a failed read may also give no object.
    if (reason)
        u_Error::error(reason);
    if (settings == nullptr)
        return nullptr;
    // Reading replaces the process's suppression table with the one read.
    if (_suppressionsTable != settings->readTable)
        deleteSuppressionsTable();
    _suppressionsTable = settings->readTable;
    // The table now belongs to the static pointer. Left here as well, it would be destroyed
    // together with this settings object. If the file held no table, the process now has none
    // either.
    settings->readTable = nullptr;
    return settings;
}

// Returns the settings without making them current; clinit does that. A successful read has
// already replaced the suppression table by then.
JBC* JBC::readOrCreate()
{
    if (JBC* stored = read()) {
        _verbose.out("readOrCreate () -> readed it\n");
        return stored;
    }
    _verbose.out("readOrCreate () -> creating it\n");
    return new JBC();
}

void JBC::write()
{
    // Held until the file is closed, so neither a setting nor the table can change halfway through
    // the write.
    SettingsLock lock(settingsMutex());
    _verbose.out("write\n");
    u_ObjectOutput out(pathToFile(), false);
    out.writeObject(this);
    out.close();
    _verbose.out("write: done\n");
}

void JBC::persist()
{
    SettingsLock lock(settingsMutex());
    _verbose.out("persist\n");
    settings()->write();
}

// --- settings ----------------------------------------------------------------------------------------

bool JBC::exceptionsInThrows()
{
    // One lock spans the override and the stored value, so both are seen as of the same moment.
    SettingsLock lock(settingsMutex());
    return category(_exceptionsInThrowsO, &JBC::exceptionsInThrows_);
}
bool JBC::illegalArgumentExceptions()
{
    SettingsLock lock(settingsMutex());
    return category(_illegalArgumentExceptionsO, &JBC::illegalArgumentExceptions_);
}
bool JBC::explicitlyThrownExceptions()
{
    SettingsLock lock(settingsMutex());
    return category(_explicitlyThrownExceptionsO, &JBC::explicitlyThrownExceptions_);
}
bool JBC::exceptionsCaughtByEmptyCatch()
{
    SettingsLock lock(settingsMutex());
    return category(_exceptionsCaughtByEmptyCatchO, &JBC::exceptionsCaughtByEmptyCatch_);
}
bool JBC::trivialNPE()
{
    SettingsLock lock(settingsMutex());
    return category(_trivialNPEO, &JBC::trivialNPE_);
}

// These five setters change the stored value, which goes to the file. While an override is set for
// the category, the getter goes on returning the override.
void JBC::setExceptionsInThrows(bool b) { writeSetting(&JBC::exceptionsInThrows_, b); }
void JBC::setIllegalArgumentExceptions(bool b) { writeSetting(&JBC::illegalArgumentExceptions_, b); }
void JBC::setExplicitlyThrownExceptions(bool b) { writeSetting(&JBC::explicitlyThrownExceptions_, b); }
void JBC::setExceptionsCaughtByEmptyCatch(bool b) { writeSetting(&JBC::exceptionsCaughtByEmptyCatch_, b); }
void JBC::setTrivialNPE(bool b) { writeSetting(&JBC::trivialNPE_, b); }

void JBC::setExceptionsInThrowsO(bool b)
{
    SettingsLock lock(settingsMutex());
    // Value and set flag change together under the lock. The stored setting keeps its own value,
    // so the next write saves that and not the override.
    _exceptionsInThrowsO = {b, true};
}
void JBC::setIllegalArgumentExceptionsO(bool b)
{
    SettingsLock lock(settingsMutex());
    _illegalArgumentExceptionsO = {b, true};
}
void JBC::setExplicitlyThrownExceptionsO(bool b)
{
    SettingsLock lock(settingsMutex());
    _explicitlyThrownExceptionsO = {b, true};
}
void JBC::setExceptionsCaughtByEmptyCatchO(bool b)
{
    SettingsLock lock(settingsMutex());
    _exceptionsCaughtByEmptyCatchO = {b, true};
}
void JBC::setTrivialNPEO(bool b)
{
    SettingsLock lock(settingsMutex());
    _trivialNPEO = {b, true};
}

// From here on the settings have no override: the getter returns the stored value directly.
bool JBC::showAllClassesAccessed() { return readSetting(&JBC::showAllClassesAccessed_); }
void JBC::setShowAllClassesAccessed(bool b) { writeSetting(&JBC::showAllClassesAccessed_, b); }
bool JBC::showTestCases() { return readSetting(&JBC::showTestCases_); }
void JBC::setShowTestCases(bool b) { writeSetting(&JBC::showTestCases_, b); }
bool JBC::turnSuppressionsOff() { return readSetting(&JBC::turnSuppressionsOff_); }
void JBC::setTurnSuppressionsOff(bool b) { writeSetting(&JBC::turnSuppressionsOff_, b); }
bool JBC::getExecuteAutomatic() { return readSetting(&JBC::executeAutomatic_); }
void JBC::setExecuteAutomatic(bool b) { writeSetting(&JBC::executeAutomatic_, b); }
bool JBC::getExecuteUserDefined() { return readSetting(&JBC::executeUserDefined_); }
void JBC::setExecuteUserDefined(bool b) { writeSetting(&JBC::executeUserDefined_, b); }
bool JBC::getReportURE() { return readSetting(&JBC::reportURE_); }
void JBC::setReportURE(bool b) { writeSetting(&JBC::reportURE_, b); }
bool JBC::getPerformART() { return readSetting(&JBC::performART_); }
void JBC::setPerformART(bool b) { writeSetting(&JBC::performART_, b); }

// --- suppression table -------------------------------------------------------------------------------

void JBC::addSuppressionsTableEntry(const char* cl, const char* method, const char* exception, const char* comment)
{
    SettingsLock lock(settingsMutex());
    if (!_suppressionsTable)
        _suppressionsTable = new u_Array();
    // Entries are appended without a search for duplicates. The table owns them and destroyEntries
    // ends them.
    _suppressionsTable->add(new JBCSuppression(cl, method, exception, comment));
}

int JBC::getSuppressionsTableSize()
{
    SettingsLock lock(settingsMutex());
    return _suppressionsTable ? _suppressionsTable->size() : 0;
}

JBCSuppression* JBC::getSuppressionsTableEntry(int i)
{
    SettingsLock lock(settingsMutex());
    if (!_suppressionsTable || i < 0 || i >= _suppressionsTable->size())
        return nullptr;
    // The lock ends with the return, so the pointer is good only as long as nobody deletes the
    // table. The handle variant below covers callers on other threads.
    return static_cast<JBCSuppression*>(_suppressionsTable->at(i));
}

std::int32_t JBC::getSuppressionsTableEntryHandle(int i)
{
    SettingsLock lock(settingsMutex());
    // Registered before the lock goes, so a delete of the table on another thread either comes first (no
    // entry) or makes this handle unknown (the entry stays until the calls reading it return).
    JBCSuppression* entry = getSuppressionsTableEntry(i);
    // 0 tells the caller that there is no such entry.
    return entry ? u_Handles::putOwned(entry, nullptr) : 0;
}

void JBC::deleteSuppressionsTable()
{
    SettingsLock lock(settingsMutex());
    if (!_suppressionsTable)
        return;
    // Entries go first, then the array. Setting the pointer to null lets the next added entry
    // start a new table.
    destroyEntries(_suppressionsTable);
    delete _suppressionsTable;
    _suppressionsTable = nullptr;
}

bool JBC::contains(const JBCSuppression* candidate)
{
    // Held over the whole loop so that the table cannot be deleted during the search. The size
    // call inside takes the same lock again, which the recursive mutex allows.
    SettingsLock lock(settingsMutex());
    for (int i = 0; i < getSuppressionsTableSize(); ++i)
        if (static_cast<JBCSuppression*>(_suppressionsTable->at(i))->contains(candidate))
            return true;
    return false;
}

bool JBC::isSuppressed(const JBException* e)
{
    if (e == nullptr || turnSuppressionsOff())
        return false;
    if (e->stackTrace == nullptr) {
        // The placeholders let entries with wildcard patterns such as "*" match. Null names would
        // not do, because a pattern that is not null never matches null.
        JBCSuppression candidate("<unknown-class>", "<unknown-method>", e->className, nullptr, "");
        return contains(&candidate);
    }
    // One matching frame is enough, at any depth, so an entry for an outer caller also suppresses
    // what its callees throw. Class, method and exception must fit within that one frame. A trace
    // without frames gives false.
    for (int i = 0; i < e->stackTrace->getLength(); ++i) {
        const JBSrcInfo* frame = e->stackTrace->getSrcInfo(i);
        JBCSuppression candidate(frame->getMethodClassName(), frame->getMethodName(), e->className, frame->signature,
                                 "");
        if (contains(&candidate))
            return true;
    }
    return false;
}

bool JBC::isSuppressedCathegory(const JBException* e)
{
    if (e == nullptr)
        return false;
    // A category that is switched on suppresses the exceptions flagged with it. By default all
    // five are on; after setTrivialNPEO(false), an exception flagged only TRIVIAL_NPE gives false.
    // The suppression table and turnSuppressionsOff play no part here.
    return (exceptionsInThrows() && e->flag(JBException::IN_THROWS)) ||
           (illegalArgumentExceptions() && e->flag(JBException::ILLEGAL_ARGUMENT)) ||
           (explicitlyThrownExceptions() && e->flag(JBException::EXPLICITLY_THROWN)) ||
           (exceptionsCaughtByEmptyCatch() && e->flag(JBException::CAUGHT_BY_EMPTY_CATCH)) ||
           (trivialNPE() && e->flag(JBException::TRIVIAL_NPE));
}
