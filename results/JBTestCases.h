// Test cases and their outcomes: named outcome values with a state (JBOutcome, JBOutcomes), one test case
// (JBTestCase), the cases of one method (JBMethodTestCases) and the set of a class (JBTestCases) with its
// run-case and reference-case files. Ownership is stated per class.
#pragma once

#include <cstdint>
#include <cstdio>

#include "LibTUtil.h"
#include "Verbose.h"
#include "u_Array.h"
#include "u_HashTable.h"

class JBCallingSequence;
class JBETCFailure;
class JBException;
class JBTestCases;

// Owns nothing.
class JBOutcome : public u_Object {
    U_OBJECT_CLASS(JBOutcome, JB_CODE_OUTCOME)
public:
    JBOutcome(const char* name, const char* value);
    bool isRegressionError() const { return state == 2; }
    void show(FILE* f) override;
    using u_Object::show;
    static void showState(FILE* f, int state, const char* text);
    // The text with each "@" followed by at most six "X" for the hexadecimal digits after it; interned.
    static const char* hideAddress(const char* text);
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    const char* _name = nullptr;
    const char* value = nullptr;
    int32_t state = 0;
    const char* text = nullptr;
};

// Owns its table with the outcomes, its list array, its exception and its failure array (not the
// failures).
class JBOutcomes : public u_Object {
    U_OBJECT_CLASS(JBOutcomes, JB_CODE_OUTCOMES)
public:
    JBOutcomes();
    ~JBOutcomes() override;
    int objectVersion() const override { return 4; }
    void put(const char* name, JBOutcome* outcome);
    JBOutcome* get(const char* name);
    u_HashTable* table() const { return _table; }
    u_Enumeration* elements();
    int numElements() const;
    JBOutcome* elementAt(int i) const;
    void setProgramHang(bool on) { programHangs = on; }
    void setRuntimeExitCalled(bool on) { runtimeExitCalled = on; }
    void setExceptionFound(JBException* e) { exceptionFound = e; }
    JBException* getExceptionFound() const { return exceptionFound; }
    void add(JBETCFailure* failure);
    bool hasOutcomeErrors() const;
    // A new record with copies of the outcomes (in the same order) and of the exception, the same failures
    // in a new array and the same flags: the copy and the source are deleted independently.
    JBOutcomes* makeCopyForRTC() const;
    void show(FILE* f) override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    u_HashTable* _table = nullptr;
    u_Array* list = nullptr;
    JBException* exceptionFound = nullptr;
    u_Array* etcFailures = nullptr;
    bool programHangs = false;
    bool runtimeExitCalled = false;
};

// Owns its outcomes.
class JBTestCase : public u_Object {
    U_OBJECT_CLASS(JBTestCase, JB_CODE_TEST_CASE)
public:
    JBTestCase() = default;
    ~JBTestCase() override;
    int objectVersion() const override { return 2; }
    const char* getKey() const;
    const char* getMethodKey() const { return methodKey; }
    bool hasOutcomeErrors() const;
    JBException* getExceptionFound() const;
    void setExceptionFound(JBException* e);
    JBTestCase* makeCopyForRTC() const;
    static const char* skipSpuriousWhites(const char* text);
    void show(FILE* f) override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    const char* input = nullptr;
    JBOutcomes* outcomes = nullptr;
    const char* method = nullptr;
    const char* methodKey = nullptr;
    const char* v1Text = nullptr;
    JBCallingSequence* callingSequence = nullptr;
    bool v0Flag = false;
    bool testClass = false;  // transient
};

// Owns its table with the cases and its list array.
class JBMethodTestCases : public u_Object {
    U_OBJECT_CLASS(JBMethodTestCases, JB_CODE_METHOD_TEST_CASES)
public:
    JBMethodTestCases(const char* method, const char* methodKey, JBTestCases* owner);
    ~JBMethodTestCases() override;
    int objectVersion() const override { return 1; }
    void put(JBTestCase* tc);
    JBTestCase* get(JBTestCase* tc);
    void remove(JBTestCase* tc);
    int numElements() const;
    JBTestCase* elementAt(int i) const;
    void show(FILE* f) override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    u_HashTable* table = nullptr;
    const char* method = nullptr;
    const char* methodKey = nullptr;
    u_Array* list = nullptr;
    JBTestCases* owner = nullptr;
};

// Owns its table with the method groups and the two case arrays (not the cases: the groups own them).
class JBTestCases : public u_Object {
    U_OBJECT_CLASS(JBTestCases, JB_CODE_TEST_CASES)
public:
    explicit JBTestCases(const char* className);
    // Destroys the method groups with their cases, the cases of test classes and the two arrays; a set that
    // was read also destroys what its read made and its cases only refer to (calling sequences, ...).
    ~JBTestCases() override;
    int objectVersion() const override { return 2; }
    void put(JBTestCase* tc);
    JBTestCase* get(JBTestCase* tc);
    JBMethodTestCases* get(const char* methodKey);
    void remove(JBTestCase* tc);
    JBTestCase* elementAt(int i) const;
    int numElements() const;
    int numElementsWithTestClasses() const;
    int numRegressionErrors() const;
    int numUncaughtRuntimeExceptions() const;
    bool javaControlsDestruction() const { return true; }
    void show(FILE* f) override;
    using u_Object::show;

    static JBTestCases* readRunCases(const char* className, const char* prefix, const char* work);
    static JBTestCases* readOrCreateRunCases(const char* className, const char* prefix);
    void writeRunCases(const char* prefix, const char* work);
    static void deleteRunCases(const char* className, const char* prefix, const char* work);
    static JBTestCases* readReferenceCases(const char* className, const char* dir, const char* work);
    static JBTestCases* readOrCreateReferenceCases(const char* className, const char* path);
    void writeReferenceCases(const char* path);
    static void deleteReferenceCases(const char* className, const char* dir, const char* work);
    static void deleteReferenceCases_new(const char* className, const char* path);
    static JBTestCases* read(const char* path, const char* className, bool container);
    // A file that cannot be read is renamed aside to "<path>.unreadable" (kept for the user) and the error
    // "<reason>: removing it" is raised.
    static JBTestCases* readFile(const char* path, bool container);
    static JBTestCases* readOrCreate(const char* path, const char* className, bool container);
    void write(const char* path, bool container);
    static void clinit();

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    u_HashTable* table = nullptr;
    u_Array* cases = nullptr;
    const char* className = nullptr;
    u_Array* testClassCases = nullptr;

    static Verbose _verbose;
};
