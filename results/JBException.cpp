// Exception, stack-trace, coverage and explicit-test-case records: construction, comparison, stored bodies
// with their older versions, and the text forms shown in reports and outcomes.
#include "JBException.h"

#include <cstring>
#include <string>

#include "Dbc.h"
#include "JBC.h"
#include "JBCallingSequence.h"
#include "JBStream.h"
#include "JBTestCases.h"
#include "u_Error.h"
#include "u_Host.h"
#include "u_Misc.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"
#include "u_String.h"

// Holds what a test run found, compares findings, prints them and moves them through object
// streams. An exception record combines interned texts, flag bits and a stack trace it owns with a
// calling sequence it only points to; the trace in turn owns its frames. Equality runs down the
// same chain, from record to trace to frame, and compares texts by pointer, so a text that was not
// interned would break it. Coverage keeps one total and a list of partial counters, and setting
// the total discards that list, so partials must be added afterwards.
int flag_coverage = 0;

U_OBJECT_IMPL_NOCOPY(JBSrcInfo, u_Object)
U_OBJECT_IMPL_NOCOPY(JBStackTrace, u_Object)
U_OBJECT_IMPL_NOCOPY(JBException, u_Object)
U_OBJECT_IMPL_NOCOPY(JBCoverage, u_Object)
U_OBJECT_IMPL_NOCOPY(JBCoverageInfo, u_Object)
U_OBJECT_IMPL_NOCOPY(JBETCFailure, u_Object)
U_OBJECT_IMPL_NOCOPY(JBETCURE, u_Object)

namespace {

const char* interned(const char* text) { return text ? u_String::unique(text) : nullptr; }

// The part of a qualified method name before (or after) its last "."; "ERROR" with a report without one.
const char* methodPart(const char* method, bool className, const char* report)
{
    // Splits at the last dot: "a.b.C.run" gives the class "a.b.C" and the name "run". A null
    // method takes the same error path as one without a dot.
    const char* dot = method ? std::strrchr(method, '.') : nullptr;
    if (dot == nullptr) {
        U_NYI(report);
        return "ERROR";
    }
    if (!className)
        return u_String::unique(dot + 1);
    return u_String::unique(std::string(method, static_cast<size_t>(dot - method)).c_str());
}

}  // namespace

// --- JBSrcInfo ---------------------------------------------------------------------------------------

JBSrcInfo::JBSrcInfo(const char* file, int line, const char* method, const char* methodText, const char* signature)
    : file(interned(file)), line(line), method(interned(method)), methodText(interned(methodText)),
      signature(interned(signature))
{ }

bool JBSrcInfo::equals(const JBSrcInfo* other) const
{
    // Comparing pointers is enough for interned texts. The signature is left out, so frames that
    // differ only there count as equal.
    return other != nullptr && file == other->file && line == other->line && method == other->method &&
           methodText == other->methodText;
}

const char* JBSrcInfo::getMethodClassName() const { return methodPart(method, true, "JBSrcInfo.getMethodClassName:"); }

const char* JBSrcInfo::getMethodName() const { return methodPart(method, false, "JBSrcInfo.getMethodName: "); }

void JBSrcInfo::show(FILE* f, int indent) const
{
    // Printing an empty text with a width of indent yields that many blanks.
    _u_fprintf(f, "%*s", indent, "");
    _u_fprintf(f, "at %s ", _u_strnull(method));
    if (methodText)
        _u_fprintf(f, "%s", methodText);
    if (file)
        _u_fprintf(f, "  [%s, line %d]", file, line);
    _u_fprintf(f, "\n");
}

void JBSrcInfo::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(file);
    out->writeInt(line);
    out->writeCharp(method);
    out->writeCharp(methodText);
    out->writeCharp(signature);
}

void JBSrcInfo::readExternal(u_ObjectInput* in)
{
    file = in->readCharp();
    line = in->readInt();
    method = in->readCharp();
    methodText = in->readCharp();
    signature = in->readCharp();
}

// --- JBStackTrace ------------------------------------------------------------------------------------

JBStackTrace::JBStackTrace() : frames(new u_Array()) { }

JBStackTrace::~JBStackTrace()
{
    // The frames must go before the array, which is the only way to reach them.
    if (frames)
        frames->deleteMembers();
    delete frames;
}

JBStackTrace* JBStackTrace::copy() const
{
    auto* result = new JBStackTrace();
    for (int i = 0; i < getLength(); ++i) {
        const JBSrcInfo* frame = getSrcInfo(i);
        // Each frame is created anew because both traces delete their frames on destruction;
        // sharing them would free them twice.
        result->add(new JBSrcInfo(frame->file, frame->line, frame->method, frame->methodText, frame->signature));
    }
    return result;
}

void JBStackTrace::add(JBSrcInfo* frame)
{
    if (!frames)
        frames = new u_Array();
    frames->add(frame);
}

// A missing array counts as length 0, so the loops in copy, equals and show need no null test of
// their own.
int JBStackTrace::getLength() const { return frames ? frames->size() : 0; }

JBSrcInfo* JBStackTrace::getSrcInfo(int i) const { return frames ? static_cast<JBSrcInfo*>(frames->at(i)) : nullptr; }

bool JBStackTrace::equals(const JBStackTrace* other) const
{
    if (other == nullptr || getLength() != other->getLength())
        return false;
    // Frames are compared position by position, so the same frames in another order are not equal.
    // Two empty traces are equal.
    for (int i = 0; i < getLength(); ++i)
        if (!getSrcInfo(i)->equals(other->getSrcInfo(i)))
            return false;
    return true;
}

void JBStackTrace::show(FILE* f, int indent) const
{
    for (int i = 0; i < getLength(); ++i)
        getSrcInfo(i)->show(f, indent);
}

void JBStackTrace::writeExternal(u_ObjectOutput* out) { out->writeObject(frames); }

void JBStackTrace::readExternal(u_ObjectInput* in) { frames = jbReadArray(in, JB_CODE_SRC_INFO, true); }

// --- JBException -------------------------------------------------------------------------------------

JBException::JBException() = default;

// The record takes over the stack trace and deletes it in its destructor, so the caller must pass
// a heap object that no other owner will delete.
JBException::JBException(const char* className, const char* message, JBStackTrace* stackTrace)
    : className(interned(className)), message(interned(message)), stackTrace(stackTrace)
{ }

JBException::~JBException() { delete stackTrace; }

// Makes a fresh record on each call, which the caller owns. Only its class name marks it as the
// "no exception" case, and isNoException looks for that name.
JBException* JBException::noException()
{
    static const char* name = u_String::unique("<NO-Exception>");
    auto* record = new JBException();
    record->className = name;
    return record;
}

JBException* JBException::makeCopyForRTC() const
{
    auto* copy = new JBException();
    copy->className = className;
    copy->message = message;
    copy->stackTrace = stackTrace ? stackTrace->copy() : nullptr;
    copy->callingSequenceText = callingSequenceText;
    copy->v1Int = v1Int;
    copy->callingSequence = callingSequence;
    copy->outcomeState = outcomeState;
    copy->outcomeText = outcomeText;
    copy->flags = flags;
    copy->dbcTag = dbcTag;
    return copy;
}

bool JBException::isNoException() const { return className == u_String::unique("<NO-Exception>"); }

// The "no exception" record is ruled out first, so it is never a URE even if the flag is set.
bool JBException::isURE() const { return !isNoException() && flag(URE); }

bool JBException::isDBC() const { return !isNoException() && dbcTag != 0; }

bool JBException::isRegressionError() const
{
    // The URE flag wins over the outcome state. A version 3 or 4 record gets that flag by default
    // when read, so it answers false here even with state 2.
    if (!isNoException() && flag(URE))
        return false;
    return outcomeState == 2;
}

bool JBException::isOutcomeError() const { return className == u_String::unique("COM.velmoria.util.OutcomeError"); }

bool JBException::isSuppressed() { return JBC::isSuppressed(this); }

bool JBException::equalToForOutcomes(const JBException* e) const
{
    // The stack trace is ignored on purpose of this weaker test: the same exception raised at
    // another place still matches. Use equals when the place matters.
    return e != nullptr && className == e->className && message == e->message;
}

bool JBException::equals(const JBException* e) const
{
    if (!equalToForOutcomes(e))
        return false;
    // Two records without a trace match, but one with a trace never matches one without.
    if (stackTrace == nullptr || e->stackTrace == nullptr)
        return stackTrace == nullptr && e->stackTrace == nullptr;
    return stackTrace->equals(e->stackTrace);
}

const char* JBException::getCallingSequence() const
{
    // The sequence object takes precedence, and its key is built again on each call, so elements
    // added later show up. The stored text serves records without the object, and the result may
    // be null.
    return callingSequence ? callingSequence->getKey() : callingSequenceText;
}

void JBException::writeReport(FILE* f) const
{
    // The order of the tests matters: an outcome error is headed as a regression error even when
    // it also has a contract tag.
    if (isOutcomeError())
        _u_fprintf(f, "--> \"Regression Error\"");
    else if (dbcTag != 0)
        _u_fprintf(f, "--> \"Design by Contract\" Violation");
    else
        _u_fprintf(f, "--> \"Uncaught Runtime Exception\"");
    _u_fprintf(f, " found:");
    if (flag(CAUGHT_BY_EMPTY_CATCH))
        _u_fprintf(f, " (caught by empty catch block)");
    _u_fprintf(f, "\n\n");
    // An outcome error prints its message alone. Others print the class name first, as in
    // "a.MyError: bad index", or just "a.MyError" without a message.
    if (isOutcomeError()) {
        _u_fprintf(f, "%s", _u_strnull(message));
    } else {
        _u_fprintf(f, "%s", _u_strnull(className));
        if (message)
            _u_fprintf(f, ": %s", message);
    }
    _u_fprintf(f, "\n");
    if (stackTrace)
        stackTrace->show(f, 4);
    // A null result means no sequence is known, and then the heading is dropped along with the
    // text.
    if (const char* sequence = getCallingSequence()) {
        _u_sepDashLine(f);
        _u_fprintf(f, "For calling sequence:\n");
        _u_fprintf(f, "%s", sequence);
    }
}

void JBException::showForOutcomes(FILE* f) const
{
    _u_fprintf(f, "    ");
    // With a contract tag, the tag's name replaces the exception's class name in this line.
    if (dbcTag == 0)
        _u_fprintf(f, "Exception: %s", _u_strnull(className));
    else
        _u_fprintf(f, "%s violation", Dbc::tagString(dbcTag));
    if (message)
        _u_fprintf(f, ": %s", message);
    _u_fprintf(f, "\n");
    if (stackTrace)
        stackTrace->show(f, 8);
    JBOutcome::showState(f, outcomeState, outcomeText);
}

void JBException::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(className);
    out->writeCharp(message);
    out->writeObject(stackTrace);
    out->writeCharp(callingSequenceText);
    out->writeInt(v1Int);
    // These seven flags are stored as separate booleans in this fixed order, which readExternal
    // repeats one by one. URE, RESERVED8 and V10_FLAG follow further down, after the outcome
    // fields, so the bit numbers don't give the whole layout.
    for (Flag f :
         {IN_THROWS, ILLEGAL_ARGUMENT, EXPLICITLY_THROWN, CAUGHT_BY_EMPTY_CATCH, TRIVIAL_NPE, V2_FLAG5, V2_FLAG6})
        out->writeBool(flag(f));
    out->writeInt(outcomeState);
    out->writeCharp(outcomeText);
    out->writeBool(flag(URE));
    out->writeBool(flag(RESERVED8));
    out->writeBool(flag(V10_FLAG));
    out->writeObject(callingSequence);
    out->writeInt(dbcTag);
}

void JBException::readExternal(u_ObjectInput* in, int version)
{
    // Version 0 is refused before anything is read, so the fields keep the values they had.
    if (version < 1) {
        in->cannotReadOldVersion(version, this);
        return;
    }
    // What an older version lacks keeps these defaults.
    flags = V2_FLAG5 | URE;
    className = in->readCharp();
    message = in->readCharp();
    stackTrace = jbReadOwned<JBStackTrace>(in);
    callingSequenceText = in->readCharp();
    v1Int = in->readInt();
    if (version == 1) {
        // Version 1 has two extra booleans here. They are read and dropped, because skipping the
        // reads would shift every later field.
        in->readBool();
        in->readBool();
    }
    setFlag(IN_THROWS, in->readBool());
    setFlag(ILLEGAL_ARGUMENT, in->readBool());
    setFlag(EXPLICITLY_THROWN, in->readBool());
    if (version >= 2)
        setFlag(CAUGHT_BY_EMPTY_CATCH, in->readBool());
    setFlag(TRIVIAL_NPE, in->readBool());
    if (version >= 2) {
        // Older records keep V2_FLAG5 set from the defaults above, while V2_FLAG6 stays clear.
        setFlag(V2_FLAG5, in->readBool());
        setFlag(V2_FLAG6, in->readBool());
    }
    if (version >= 3)
        outcomeState = in->readInt();
    if (version >= 4)
        outcomeText = in->readCharp();
    if (version >= 5)
        setFlag(URE, in->readBool());
    // Only version 8 has this extra boolean. Version 8 thus holds ten booleans, as does version
    // 10, but with different meanings from the ninth on.
    if (version == 8)
        in->readBool();
    if (version >= 6)
        setFlag(RESERVED8, in->readBool());
    if (version >= 10)
        setFlag(V10_FLAG, in->readBool());
    // The checks follow the position in the stream, not the version number: the version 10 flag
    // comes before this version 7 field and the version 9 tag.
    if (version >= 7)
        callingSequence = jbReadReference<JBCallingSequence>(in);
    if (version >= 9)
        dbcTag = in->readInt();
}

// --- coverage ----------------------------------------------------------------------------------------

JBCoverage::JBCoverage(const char* name, int covered, int total)
    : _name(interned(name)), percent(_u_percent(covered, total)), total(total), covered(covered)
{ }

void JBCoverage::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(_name);
    out->writeFloat(percent);
    out->writeInt(total);
    out->writeInt(covered);
}

void JBCoverage::readExternal(u_ObjectInput* in)
{
    _name = in->readCharp();
    // The percentage is taken as stored, not worked out again from the two counts.
    percent = in->readFloat();
    total = in->readInt();
    covered = in->readInt();
}

JBCoverageInfo::~JBCoverageInfo()
{
    delete total;
    // The partial counters are deleted here as well as their array, so a counter added to this
    // object must not be deleted elsewhere.
    if (partials)
        partials->deleteMembers();
    delete partials;
}

void JBCoverageInfo::setTotal(JBCoverage* coverage)
{
    total = coverage;  // a replaced counter stays with whoever else holds it
    // Only the array goes; its counters are not deleted. addPartial makes a new array when the
    // next one arrives.
    delete partials;
    partials = nullptr;
}

void JBCoverageInfo::addPartial(JBCoverage* coverage)
{
    if (!partials)
        partials = new u_Array();
    partials->add(coverage);
}

int JBCoverageInfo::getNumPartials() const { return partials ? partials->size() : 0; }

JBCoverage* JBCoverageInfo::getPartial(int i) const
{
    return partials ? static_cast<JBCoverage*>(partials->at(i)) : nullptr;
}

void JBCoverageInfo::writeReport(FILE* f, bool always) const
{
    // With coverage switched off nothing is printed, whatever the value of always.
    if (flag_coverage == 0)
        return;
    // Without always, the line appears only when flagGUI() is true.
    if (!always && !flagGUI())
        return;
    if (!total) {
        _u_fprintf(f, "Cumulative user-code tested: unknown\n");
        return;
    }
    // The counts are printed as covered over total, so 30 covered out of 40 ends the line with
    // "[30/40]".
    _u_fprintf(f, "Cumulative user-code tested: %s  [%d/%d]\n", _u_percent_string(total->percent), total->covered,
               total->total);
}

void JBCoverageInfo::writeExternal(u_ObjectOutput* out)
{
    out->writeObject(total);
    out->writeObject(partials);
}

void JBCoverageInfo::readExternal(u_ObjectInput* in)
{
    total = jbReadOwned<JBCoverage>(in);
    partials = jbReadArray(in, JB_CODE_COVERAGE, true);
}

// --- explicit test cases -----------------------------------------------------------------------------

JBETCFailure::JBETCFailure(const char* name, const char* assertMessage, JBStackTrace* stackTrace)
    : _name(interned(name)), assertMessage(interned(assertMessage)), stackTrace(stackTrace)
{ }

void JBETCFailure::show(FILE* f)
{
    if (assertMessage)
        _u_fprintf(f, "    assert failed: %s\n", assertMessage);
    else
        _u_fprintf(f, "    assert failed\n");
}

void JBETCFailure::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(_name);
    out->writeCharp(assertMessage);
    out->writeObject(attachment);
    out->writeObject(stackTrace);
}

void JBETCFailure::readExternal(u_ObjectInput* in, int version)
{
    _name = in->readCharp();
    assertMessage = in->readCharp();
    // Version 0 ends after the two texts, leaving attachment and trace untouched. Versions 1 and 2
    // are read alike, with the attachment first.
    if (version >= 1) {
        attachment = in->readObject();
        stackTrace = jbReadReference<JBStackTrace>(in);
    }
}

JBETCURE::JBETCURE(const char* name, JBException* exception) : _name(interned(name)), exception(exception) { }

void JBETCURE::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(_name);
    out->writeObject(exception);
    out->writeObject(attachment);
}

void JBETCURE::readExternal(u_ObjectInput* in, int version)
{
    _name = in->readCharp();
    exception = jbReadReference<JBException>(in);
    // The attachment is last in the stream, so version 0 records simply end before it.
    if (version >= 1)
        attachment = in->readObject();
}
