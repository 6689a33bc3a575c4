// The findings of a results record: the caught exception (JBException) with its stack trace of source
// frames, the coverage of an iteration, and the failed assertions and uncaught exceptions of explicit
// test cases. Texts are interned; ownership is stated per class.
#pragma once

#include <cstdint>
#include <cstdio>

#include "LibTUtil.h"
#include "u_Array.h"

class JBCallingSequence;

// One source frame. Owns nothing.
class JBSrcInfo : public u_Object {
    U_OBJECT_CLASS(JBSrcInfo, JB_CODE_SRC_INFO)
public:
    JBSrcInfo(const char* file, int line, const char* method, const char* methodText, const char* signature);
    bool equals(const JBSrcInfo* other) const;
    const char* getMethodClassName() const;  // "ERROR" (with a report) when the method has no "."
    const char* getMethodName() const;
    void show(FILE* f, int indent) const;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    const char* file = nullptr;
    int32_t line = 0;
    const char* method = nullptr;
    const char* methodText = nullptr;
    const char* signature = nullptr;
};

// Frames innermost first; owns the frames and their array.
class JBStackTrace : public u_Object {
    U_OBJECT_CLASS(JBStackTrace, JB_CODE_STACK_TRACE)
public:
    JBStackTrace();
    ~JBStackTrace() override;
    // A new trace with copies of the frames.
    JBStackTrace* copy() const;
    void add(JBSrcInfo* frame);
    int getLength() const;
    JBSrcInfo* getSrcInfo(int i) const;
    bool equals(const JBStackTrace* other) const;
    void show(FILE* f, int indent) const;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    u_Array* frames = nullptr;
};

class JBException : public u_Object {
    U_OBJECT_CLASS(JBException, JB_CODE_EXCEPTION)
public:
    static constexpr int VERSION = 10;
    enum Flag : uint32_t {
        IN_THROWS = 1u << 0,
        ILLEGAL_ARGUMENT = 1u << 1,
        EXPLICITLY_THROWN = 1u << 2,
        CAUGHT_BY_EMPTY_CATCH = 1u << 3,
        TRIVIAL_NPE = 1u << 4,
        V2_FLAG5 = 1u << 5,
        V2_FLAG6 = 1u << 6,
        URE = 1u << 7,
        RESERVED8 = 1u << 8,
        V10_FLAG = 1u << 9,
    };

    JBException();
    JBException(const char* className, const char* message, JBStackTrace* stackTrace);
    // Deletes the stack trace.
    ~JBException() override;
    int objectVersion() const override { return VERSION; }

    static JBException* noException();
    // A new record with every field of this one and its own copy of the stack trace, so that either record
    // may be deleted first; the calling sequence (owned by neither) is shared.
    JBException* makeCopyForRTC() const;
    bool isNoException() const;
    bool isURE() const;
    bool isDBC() const;
    bool isRegressionError() const;
    bool isOutcomeError() const;
    bool isSuppressed();
    bool equalToForOutcomes(const JBException* e) const;
    bool equals(const JBException* e) const;
    const char* getCallingSequence() const;
    bool flag(Flag f) const { return (flags & f) != 0; }
    void setFlag(Flag f, bool on) { flags = on ? (flags | f) : (flags & ~static_cast<uint32_t>(f)); }
    void writeReport(FILE* f) const;
    void showForOutcomes(FILE* f) const;

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    const char* className = nullptr;
    const char* message = nullptr;
    JBStackTrace* stackTrace = nullptr;
    const char* callingSequenceText = nullptr;
    int32_t v1Int = 0;
    JBCallingSequence* callingSequence = nullptr;
    int32_t outcomeState = 0;
    const char* outcomeText = nullptr;
    uint32_t flags = 0;
    int32_t dbcTag = 0;
};

class JBCoverage : public u_Object {
    U_OBJECT_CLASS(JBCoverage, JB_CODE_COVERAGE)
public:
    JBCoverage(const char* name, int covered, int total);
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    const char* _name = nullptr;
    float percent = 0;
    int32_t total = 0;
    int32_t covered = 0;
};

// Owns its total and its partial counters with their array.
class JBCoverageInfo : public u_Object {
    U_OBJECT_CLASS(JBCoverageInfo, JB_CODE_COVERAGE_INFO)
public:
    JBCoverageInfo() = default;
    ~JBCoverageInfo() override;
    // Sets the total and drops the partials array (not the counters in it).
    void setTotal(JBCoverage* coverage);
    void addPartial(JBCoverage* coverage);
    int getNumPartials() const;
    JBCoverage* getPartial(int i) const;
    void writeReport(FILE* f, bool always) const;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    JBCoverage* total = nullptr;
    u_Array* partials = nullptr;
};

// A failed assertion of an explicit test case. Owns nothing.
class JBETCFailure : public u_Object {
    U_OBJECT_CLASS(JBETCFailure, JB_CODE_ETC_FAILURE)
public:
    JBETCFailure(const char* name, const char* assertMessage, JBStackTrace* stackTrace);
    int objectVersion() const override { return 2; }
    void show(FILE* f) override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    u_Object* attachment = nullptr;
    const char* _name = nullptr;
    const char* assertMessage = nullptr;
    JBStackTrace* stackTrace = nullptr;
};

// An uncaught runtime exception of an explicit test case. Owns nothing.
class JBETCURE : public u_Object {
    U_OBJECT_CLASS(JBETCURE, JB_CODE_ETCURE)
public:
    JBETCURE(const char* name, JBException* exception);
    int objectVersion() const override { return 1; }
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    u_Object* attachment = nullptr;
    const char* _name = nullptr;
    JBException* exception = nullptr;
};

// Process-wide: non-zero when the test VM program asks for coverage in reports.
extern int flag_coverage;
