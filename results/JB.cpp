// The results record: construction, iterations, the version-16 stored body with the older versions it
// reads, reading and writing the kv0 file, and the consistency check of the record and coverage files.
#include "JB.h"

#include <memory>

#include "JBException.h"
#include "JBStream.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Host.h"
#include "u_Misc.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"
#include "u_String.h"

// Builds, stores and queries the record of one class's test run. A run takes a record from
// readOrCreate and calls addIteration; the setters and getters without an index then work on
// currentIteration, while those with an index count from 1. write sends the record through
// writeExternal to its file, and readFile brings it back and makes the last stored iteration
// current. writeExternal and readExternal must keep the same field order, because the values are
// read by position.
U_OBJECT_IMPL_NOCOPY(JB, u_Object)
U_OBJECT_IMPL_NOCOPY(JBIteration, u_Object)

Verbose JB::_verbose;
bool JB::_isKovra0 = false;

namespace {

// readFile assigns this on every call, with null when there was no error, so a reason from an
// earlier read does not linger. It is per thread, so reads on other threads do not disturb it.
thread_local const char* lastError = nullptr;

// Widens a pointer to the type that the %jx format of the trace messages expects.
uintmax_t address(const void* p) { return static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

// --- JBIteration -------------------------------------------------------------------------------------

JBIteration::JBIteration(JB* owner) : args(new u_Array()), coverage(new JBCoverageInfo()), owner(owner) { }

// The argument array is emptied of its members before it is deleted itself. The owner is left
// alone: it is a back reference to the record that deletes this iteration.
JBIteration::~JBIteration()
{
    delete coverage;
    if (args)
        args->deleteMembers();
    delete args;
    delete exceptionFound;
}

// A suppressed exception is hidden only here. The field keeps it, so code that reads
// exceptionFound directly still sees it, as JB::getException does.
JBException* JBIteration::getExceptionFound()
{
    if (exceptionFound == nullptr || exceptionFound->isSuppressed())
        return nullptr;
    return exceptionFound;
}

void JBIteration::writeExternal(u_ObjectOutput* out)
{
    out->writeObject(exceptionFound);
    out->writeInt(exitStatus);
    // Stored as an int, not as a bool, so readExternal has to take it with readInt.
    out->writeInt(newCodeCovered ? 1 : 0);
    out->writeObject(args);
    out->writeObject(coverage);
    out->writeObject(owner);
    out->writeCharp(errorMessage);
}

void JBIteration::readExternal(u_ObjectInput* in)
{
    exceptionFound = jbReadOwned<JBException>(in);
    exitStatus = in->readInt();
    newCodeCovered = in->readInt() != 0;
    args = jbReadOwnedList(in);
    coverage = jbReadOwned<JBCoverageInfo>(in);
    // Read as a plain reference because the record owns its iterations; owning it here would make
    // each side delete the other.
    owner = jbReadReference<JB>(in);
    errorMessage = in->readCharp();
}

// --- JB ----------------------------------------------------------------------------------------------

JB::JB(const char* className)
    : _className(className ? u_String::unique(className) : nullptr), iterations(new u_Array()),
      objects(new u_HashTable())
{ }

JB::~JB()
{
    // What follows deletes the iterations with their contents, but of the objects table and the
    // two etc lists only the containers. Their members are not deleted by those lines, so a caller
    // that added them to a record it created still has them afterwards.
    jbReleaseExtras(this);
    delete objects;
    if (iterations)
        iterations->deleteMembers();
    delete iterations;
    delete etcFailures;
    delete etcUREs;
}

void JB::clinit() { _verbose.init("JB", true); }

bool JB::showCoverage() { return flag_coverage != 0; }

void JB::show()
{
    o_printf("JB");
    indent_push();
    o_printf("\t_className = %s\n", _u_strnull(_className));
    o_printf("\t_isApplet = %d\n", _isApplet);
    o_printf("\t_isApplication = %d\n", _isApplication);
    o_printf("\t_mode = %d\n", _mode);
    for (int k = 0; iterations && k < iterations->size(); ++k) {
        // Counts from 0, so "iteration 0" here is the one getIteration(1) returns.
        o_printf("\titeration %d", k);
        indent_push();
        // The qualified name calls the base class version directly, without virtual dispatch to an
        // override.
        iterations->at(k)->u_Object::show();
        indent_pop();
    }
    indent_pop();
}

void JB::writeExternal(u_ObjectOutput* out)
{
    // write has already set this from the same flag; the test matters when the record is written
    // by another route.
    if (resultsFolder == nullptr)
        resultsFolder = _flagResults;
    // The order inside these braced lists is the stored order. Moving a name here without the same
    // move in readExternal would swap values silently, since neighbours have the same type.
    for (bool b : {_isApplet, _isApplication, classMode, packageMode})
        out->writeBool(b);
    out->writeCharp(_className);
    out->writeObject(iterations);
    out->writeObject(objects);
    out->writeBool(mainArgsGiven);
    for (const char* text :
         {mainArgs, workingDirectory, resultsFolder, cp, classpath, systemProperties, include, exclude})
        out->writeCharp(text);
    out->writeInt(appletWidth);
    out->writeInt(appletHeight);
    for (bool b : {testPublic, testProtected, testPrivate, testDefault})
        out->writeBool(b);
    out->writeInt(_mode);
    out->writeInt(v2Int);
    out->writeLong(v2Long);
    out->writeBool(_testingDone);
    out->writeCharp(v3Text1);
    out->writeCharp(v3Text2);
    out->writeBool(v3Flag);
    out->writeLong(v4Long);
    out->writeLong(v6Long);
    out->writeFloat(automaticProgress);
    out->writeFloat(userDefinedProgress);
    out->writeInt(numOutcomesCompared);
    for (int32_t count : v9Counts)
        out->writeInt(count);
    out->writeCharp(v10Text1);
    out->writeCharp(v10Text2);
    out->writeLong(v11Long);
    out->writeBool(v12Flag);
    out->writeInt(v13Int);
    out->writeObject(etcFailures);
    out->writeObject(etcUREs);
    out->writeBool(v16Flag);
}

// Reads the fields that every supported version has, then each later group only if the stored
// version includes it. A version 9 body, for instance, ends after the five v9Counts, and v10Text1
// and everything after it are not touched. A new field therefore goes at the end, behind a higher
// version test.
void JB::readExternal(u_ObjectInput* in, int version)
{
    // Nothing is read from such a body; the stream is told and the fields stay as they were.
    if (version < 2) {
        in->cannotReadOldVersion(version, this);
        return;
    }
    for (bool* b : {&_isApplet, &_isApplication, &classMode, &packageMode})
        *b = in->readBool();
    _className = in->readCharp();
    // The last argument is true here, where the destructor deletes the members, and false for the
    // two etc lists, whose members it does not delete.
    iterations = jbReadArray(in, JB_CODE_ITERATION, true);
    objects = jbReadOwned<u_HashTable>(in);
    mainArgsGiven = in->readBool();
    for (const char** text :
         {&mainArgs, &workingDirectory, &resultsFolder, &cp, &classpath, &systemProperties, &include, &exclude})
        *text = in->readCharp();
    appletWidth = in->readInt();
    appletHeight = in->readInt();
    for (bool* b : {&testPublic, &testProtected, &testPrivate, &testDefault})
        *b = in->readBool();
    _mode = in->readInt();
    v2Int = in->readInt();
    v2Long = in->readLong();
    _testingDone = in->readBool();
    if (version >= 3) {
        v3Text1 = in->readCharp();
        v3Text2 = in->readCharp();
        v3Flag = in->readBool();
    }
    if (version >= 4)
        v4Long = in->readLong();
    // Versions 5 and 6 hold a text at this place that is no longer kept. It must still be
    // consumed, or in version 6 the v6Long that follows would be read from the wrong position.
    if (version == 5 || version == 6)
        in->readCharp();
    if (version >= 6)
        v6Long = in->readLong();
    if (version >= 8) {
        automaticProgress = in->readFloat();
        userDefinedProgress = in->readFloat();
    }
    if (version >= 9) {
        numOutcomesCompared = in->readInt();
        for (int32_t& count : v9Counts)
            count = in->readInt();
    }
    if (version >= 10) {
        v10Text1 = in->readCharp();
        v10Text2 = in->readCharp();
    }
    if (version >= 11)
        v11Long = in->readLong();
    if (version >= 12)
        v12Flag = in->readBool();
    if (version >= 13)
        v13Int = in->readInt();
    if (version >= 14)
        etcFailures = jbReadArray(in, JB_CODE_ETC_FAILURE, false);
    if (version >= 15)
        etcUREs = jbReadArray(in, JB_CODE_ETCURE, false);
    if (version >= 16)
        v16Flag = in->readBool();
}

// --- storage -----------------------------------------------------------------------------------------

JB* JB::read(const char* className, const char* folder, const char* workDir)
{
    return readFile(skv0Path(className, folder, workDir));
}

const char* JB::lastReadError() { return lastError; }

JB* JB::readFile(const char* path)
{
    _verbose.out("readFile (%s)\n", path);
    const char* reason = nullptr;
    auto* record = static_cast<JB*>(jbReadOneObject(path, false, JB_CODE_JB, &reason));
    lastError = reason;
    if (reason) {
        // The object reader gives nothing back for a body that failed; the reason is kept for the caller.
        _u_diagnostics("JB::readFile: oi error: %s\n", reason);
        _verbose.out("error reading %s: %s\n", path, reason);
    }
    _verbose.out("readFile (%s): returning 0x%jx\n", path, address(record));
    if (record) {
        // The current iteration is not stored, so it is derived: after reading a record with three
        // iterations, the third is current and the setters go on with it.
        record->currentIteration =
            record->iterations ? static_cast<JBIteration*>(record->iterations->lastElement()) : nullptr;
        _verbose.out("set last iteration to: 0x%jx\n", address(record->currentIteration));
        record->readPath = u_String::unique(path);
        if (_verbose.active())
            record->show();
    }
    return record;
}

// Gives a record in every case, a new one if nothing could be read. Class names are compared by
// pointer, which works because both sides are interned texts. The caller can ask lastReadError
// whether a new record stands in for a file that failed to read.
JB* JB::readOrCreate(const char* className)
{
    JB* record = read(className, nullptr, nullptr);
    _verbose.out("readOrCreate (%s): read is 0x%jx\n", className, address(record));
    if (record == nullptr) {
        record = new JB(className);
    } else if (!U_ASSERT(record->_className == u_String::unique(className))) {
        delete record;  // a record of another class is never handed out as this one's
        record = new JB(className);
    }
    _verbose.out("readOrCreate (%s): returning 0x%jx\n", className, address(record));
    return record;
}

void JB::write(const char* className, const char* folder, const char* workDir)
{
    // Replaces whatever folder the record carried, for example one read from an earlier file. The
    // folder argument only helps to choose the path.
    resultsFolder = _flagResults;
    _verbose.out("write (%s): writting 0x%jx\n", className, address(this));
    u_ObjectOutput out(skv0Path(className, folder, workDir), false);
    out.writeObject(this);
    out.close();
}

// The record and the coverage file belong together: both present or both absent is consistent. If
// only one exists it is removed, so that the class starts again with neither, and the result is
// false.
bool JB::checkConsistentFileState(const char* className)
{
    _verbose.out("checkConsistentFileState (%s)\n", className);
    const char* paths[2] = {skv0Path(className, nullptr, nullptr), scovPath(className)};
    bool present[2];
    for (int i = 0; i < 2; ++i) {
        // Opening for reading is the presence test, so a file that cannot be opened counts as
        // absent.
        FILE* f = std::fopen(paths[i], "rb");
        present[i] = f != nullptr;
        if (f)
            std::fclose(f);
    }
    if (present[0] == present[1])
        return true;
    _u_printf("kovra: inconsistent state\n");
    const char* existing = present[0] ? paths[0] : paths[1];
    _u_printf("       removing %s\n", existing);
    _u_unlink_chk(existing);
    return false;
}

// --- iterations --------------------------------------------------------------------------------------

void JB::addIteration()
{
    if (!iterations)
        iterations = new u_Array();
    // The constructor gives the iteration an empty argument array and coverage of its own, so the
    // setters can be used at once.
    auto* iteration = new JBIteration(this);
    iterations->add(iteration);
    currentIteration = iteration;
    // Logged after the add, so the count includes the new iteration.
    _verbose.out("addIteration (): new iterationsPerformed = %d\n", getIterationsPerformed());
}

int JB::getIterationsPerformed()
{
    const int n = iterations ? iterations->size() : 0;
    _verbose.out("getIterationsPerformed (): return %d\n", n);
    return n;
}

// Maps the 1-based number to the 0-based array: with three iterations, 1 to 3 give elements 0 to
// 2, while 0 and 4 fail the assertion and give null.
JBIteration* JB::getIteration(int i)
{
    if (!U_ASSERT(i >= 1 && i <= getIterationsPerformed()))
        return nullptr;
    return static_cast<JBIteration*>(iterations->at(i - 1));
}

JBCoverageInfo* JB::getCurrentCoverage() const { return currentIteration ? currentIteration->coverage : nullptr; }

int JB::getExitStatus()
{
    // -1 is not an ExitStatus value, so "no iteration yet" stays distinct from EXIT_CONTINUE,
    // which is 0.
    if (!currentIteration)
        return -1;
    _verbose.out("getExitStatus(): return %d\n", currentIteration->exitStatus);
    return currentIteration->exitStatus;
}

void JB::setExitStatus(ExitStatus s)
{
    // Without an iteration the status is dropped quietly, unlike in the setters below that assert
    // one.
    if (!currentIteration)
        return;
    _verbose.out("setExitStatus (%d):\n", static_cast<int>(s));
    currentIteration->exitStatus = s;
}

void JB::setErrorMessage(const char* text)
{
    // Interning keeps the text independent of the caller's buffer; null clears the message.
    if (currentIteration)
        currentIteration->errorMessage = text ? u_String::unique(text) : nullptr;
}

void JB::setTotalCoverage(JBCoverage* coverage)
{
    if (currentIteration && currentIteration->coverage)
        currentIteration->coverage->setTotal(coverage);
}

void JB::setExceptionFound(JBException* e)
{
    _verbose.out("setExceptionFound (%s)\n", e ? _u_strnull(e->className) : "(null)");
    if (!U_ASSERT(currentIteration != nullptr))
        return;
    // The iteration takes the exception over and deletes it in its destructor, so the caller must
    // not delete it.
    currentIteration->exceptionFound = e;
}

void JB::setNewCodeCovered(bool b)
{
    _verbose.out("setNewCodeCovered (%s)\n", b ? "true" : "false");
    if (U_ASSERT(currentIteration != nullptr))
        currentIteration->newCodeCovered = b;
}

bool JB::isNewCodeCovered()
{
    if (!U_ASSERT(currentIteration != nullptr))
        return false;
    _verbose.out("getNewCodeCovered (): return %s\n", currentIteration->newCodeCovered ? "true" : "false");
    return currentIteration->newCodeCovered;
}

void JB::setSomeErrorFound()
{
    if (U_ASSERT(currentIteration != nullptr))
        currentIteration->someErrorFound = true;
}

void JB::setArgs(u_Array* args)
{
    // The array and its members pass to the iteration, which destroys both.
    if (U_ASSERT(currentIteration != nullptr))
        currentIteration->args = args;
}

u_Array* JB::getArgs() { return U_ASSERT(currentIteration != nullptr) ? currentIteration->args : nullptr; }

void JB::addPartial(JBCoverage* coverage)
{
    if (U_ASSERT(currentIteration != nullptr && currentIteration->coverage != nullptr))
        currentIteration->coverage->addPartial(coverage);
}

JBException* JB::getExceptionFound()
{
    if (!currentIteration)
        return nullptr;
    JBException* e = currentIteration->getExceptionFound();
    if (!e)
        return nullptr;
    _verbose.out("getExceptionFound (): return %s\n", _u_strnull(e->className));
    return e;
}

JBException* JB::getExceptionFound(int i)
{
    JBIteration* iteration = getIteration(i);
    return iteration ? iteration->getExceptionFound() : nullptr;
}

// Counts through the filtered getter, so suppressed exceptions are left out: of three iterations
// with one plain exception, one suppressed and one without any, the result is 1.
int JB::numExceptionsFound()
{
    int count = 0;
    for (int i = 1; i <= getIterationsPerformed(); ++i)
        if (getExceptionFound(i))
            ++count;
    return count;
}

// Looks for an equal exception in the iterations before the last one; with four performed it tries
// 1 to 3. Leaving out the last keeps an exception already set on the current iteration from
// matching itself. The field is read directly, so a suppressed earlier exception also counts as a
// match.
JBException* JB::getException(JBException* e)
{
    for (int i = 1; i <= getIterationsPerformed() - 1; ++i) {
        JBException* stored = getIteration(i)->exceptionFound;
        if (stored && stored->equals(e))
            return stored;
    }
    return nullptr;
}

// --- run description ---------------------------------------------------------------------------------

void JB::put(const char* name, u_Object* object)
{
    if (!objects)
        objects = new u_HashTable();
    objects->LOCK();
    // The key is interned here and in get, so equal names lead to the same key pointer. The table
    // only refers to the object.
    objects->put(u_String::unique(name), object);
    objects->UNLOCK();
}

u_Object* JB::get(const char* name)
{
    if (!objects || !name)
        return nullptr;
    objects->LOCK();
    u_Object* object = objects->get(u_String::unique(name));
    objects->UNLOCK();
    return object;
}

void JB::setPackageClasses(u_CharpArray* list)
{
    // The list can be set once, and only on a package record. A refused list is not stored and
    // stays the caller's concern.
    if (!U_ASSERT(packageMode) || !U_ASSERT(packageClasses == nullptr))
        return;
    packageClasses = list;
}

void JB::addJBETCFailure(JBETCFailure* failure)
{
    // Created with the first failure, so a null list means that none was added.
    if (!etcFailures)
        etcFailures = new u_Array();
    etcFailures->add(failure);
}

void JB::addJBETCURE(JBETCURE* ure)
{
    if (!etcUREs)
        etcUREs = new u_Array();
    etcUREs->add(ure);
}
