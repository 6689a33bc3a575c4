// JB: the results record of one tested class (its run description, one JBIteration per iteration, the
// failures of explicit test cases), stored as the object file kv0 of the class's results folder; and the
// static folder, path and generated-name functions of the results store (JB and UI).
#pragma once

#include <cstdint>
#include <cstdio>

#include "LibTUtil.h"
#include "Verbose.h"
#include "u_Array.h"
#include "u_HashTable.h"

class JB;
class JBCoverage;
class JBCoverageInfo;
class JBETCFailure;
class JBETCURE;
class JBException;

// One iteration of a run. Owns its exception, its coverage and its argument array with its members.
class JBIteration : public u_Object {
    U_OBJECT_CLASS(JBIteration, JB_CODE_ITERATION)
public:
    explicit JBIteration(JB* owner);
    ~JBIteration() override;
    // The exception unless it is absent or suppressed.
    JBException* getExceptionFound();
    void writeReport(FILE* f, bool full);
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    JBException* exceptionFound = nullptr;
    int32_t exitStatus = 0;
    bool newCodeCovered = false;
    u_Array* args = nullptr;
    JBCoverageInfo* coverage = nullptr;
    JB* owner = nullptr;
    const char* errorMessage = nullptr;
    bool someErrorFound = false;  // transient
};

class JB : public u_Object {
    U_OBJECT_CLASS(JB, JB_CODE_JB)
public:
    static constexpr int VERSION = 16;
    // Outcome of an iteration as the test VM program leaves it; the batch driver goes on after 0, 2 and 4,
    // removes the class's results and stops after 1, and stops after 3.
    enum ExitStatus : int32_t {
        EXIT_CONTINUE = 0,
        EXIT_REMOVE_RESULTS = 1,
        EXIT_ERROR_FOUND = 2,
        EXIT_DONE = 3,
        EXIT_TIMEOUT = 4,
    };

    explicit JB(const char* className);
    // Destroys the objects table (not its objects) and the iterations with their contents. A record that
    // was read also destroys what its read made and it only refers to: the named objects, the failures of
    // explicit test cases, calling sequences (nothing else can hold them).
    ~JB() override;
    int objectVersion() const override { return VERSION; }
    void show() override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    // Storage. The caller owns a record it reads or creates.
    static JB* read(const char* className, const char* folder, const char* workDir);
    static JB* readFile(const char* path);
    static JB* readOrCreate(const char* className);
    void write(const char* className, const char* folder, const char* workDir);
    static bool checkConsistentFileState(const char* className);
    // The reader's error text of the last readFile that failed on this thread (null after a clean read).
    static const char* lastReadError();

    // Iterations, counted from 1.
    void addIteration();
    int getIterationsPerformed();
    JBIteration* getIteration(int i);
    JBIteration* getCurrentIteration() const { return currentIteration; }
    JBCoverageInfo* getCurrentCoverage() const;
    int getExitStatus();
    void setExitStatus(ExitStatus s);
    void setErrorMessage(const char* text);
    void setTotalCoverage(JBCoverage* coverage);
    void setExceptionFound(JBException* e);
    void setNewCodeCovered(bool b);
    bool isNewCodeCovered();
    void setSomeErrorFound();
    void setArgs(u_Array* args);
    u_Array* getArgs();
    void addPartial(JBCoverage* coverage);
    JBException* getExceptionFound();
    JBException* getExceptionFound(int i);
    int numExceptionsFound();
    JBException* getException(JBException* e);

    // Run description.
    bool isApplet() const { return _isApplet; }
    bool isApplication() const { return _isApplication; }
    bool isClass() const { return classMode; }
    bool isPackage() const { return packageMode; }
    void setAutomaticProgress(float p) { automaticProgress = p; }
    void setUserDefinedProgress(float p) { userDefinedProgress = p; }
    void incNumOutcomesCompared() { ++numOutcomesCompared; }
    void put(const char* name, u_Object* object);
    u_Object* get(const char* name);
    void setPackageClasses(u_CharpArray* list);
    void addJBETCFailure(JBETCFailure* failure);
    void addJBETCURE(JBETCURE* ure);

    static void setIsKovra0(bool on) { _isKovra0 = on; }
    static bool showCoverage();
    static void clinit();

    // Reports (JBReport.cpp).
    void writeReport(const char* path);
    void writeReport(FILE* f);
    void writeSummary(FILE* f);

    // Folders and paths (JBPaths.cpp). Every result is an interned text. A class name that is not a Java
    // binary name (empty, or holding "/" or "..") is refused with u_Error before any path is made from it
    // (the class's folder and files, report and reference-case paths, test-class paths).
    static const char* installationDir();
    static void setInstallationDir(const char* dir);
    static const char* libDir();
    static const char* userDir();
    static const char* persistDir();
    static const char* getGlobalWorkDir();
    static void setGlobalWorkDir(const char* dir);
    static const char* resultsDir(const char* work);
    static const char* scriptsDir();
    static const char* stubsPath(const char* x);
    static const char* atcDir(const char* dir, const char* work);
    static const char* stcDir(const char* work);
    static void setFlagResults(const char* folder);
    static const char* getFlagResults();
    static const char* resultsDirForFolder(const char* folder, const char* work);
    static const char* resultsDirForClass(const char* className, const char* folder, const char* work);
    static const char* sfullPath(const char* name, const char* className, const char* folder, const char* work);
    static const char* skv0Path(const char* className, const char* folder, const char* work);
    static const char* stkvPath(const char* className, const char* folder, const char* work);
    static const char* smetricsPath(const char* className, const char* folder, const char* work);
    static const char* scovPath(const char* className);
    static const char* shtmlPath(int n, const char* className);
    static const char* srecPath(int n, const char* className);
    static const char* sstcPath(const char* className, const char* prefix, const char* work);
    static const char* satcPath(const char* className, const char* dir, const char* work);
    static const char* stkvRulesOffPath(const char* x, const char* work);
    static const char* stkvOvrcPath(const char* x, const char* work);
    static bool cleanJBFiles(const char* className, const char* folder, const char* work);
    static void setReportPath(const char* path);
    static const char* sreportPath(const char* className, bool relative);
    static FILE* sopenReportFile(const char* className, const char* mode);
    static void scloseReportFile(const char* unused);
    // Raises u_Error unless className can name a folder: not null, not empty, no "/" and no "..".
    static void checkClassName(const char* className);

    const char* reportPath() const { return sreportPath(_className, false); }
    const char* htmlPath(int n) const { return shtmlPath(n, _className); }
    const char* recPath(int n) const { return srecPath(n, _className); }
    const char* covPath() const { return scovPath(_className); }
    const char* kv0Path() const { return skv0Path(_className, nullptr, nullptr); }
    const char* stcPath(const char* prefix) const { return sstcPath(_className, prefix, nullptr); }
    const char* fullPath(const char* name) const { return sfullPath(name, _className, nullptr, nullptr); }
    const char* tcPlainClassName(const char* prefix) const { return stcPlainClassName(prefix, _className); }
    const char* tcClassName(const char* prefix) const { return stcClassName(prefix, _className); }

    // Generated test classes and identifiers.
    static const char* stcPlainClassName(const char* prefix, const char* className);
    static const char* stcClassName(const char* prefix, const char* className);
    static const char* stcPathTo(const char* sub, const char* className, const char* prefix, const char* suffix,
                                 const char* work);
    static const char* stcMethodName();
    static const char* stcThisObject();
    static const char* stcUniqueID(const char* s);
    static const char* stcMethodSignature();
    static const char* stcClassInitializationID();
    static const char* stcThisObjectID();
    static const char* stcExplicitTestCaseID(int n);
    static const char* stcExplicitTestCasesID();
    static const char* stcMethodInputsID();
    static const char* stcRestrictedInputsID();
    static const char* stcPrePostConditionID(const char* a, const char* b);
    static const char* stcReportUREID();
    static const char* stcPerformARTID();
    static const char* stcExecuteAutomaticID();
    static const char* stcExecuteUserDefinedID();
    static const char* vmStubCallID();

    // Fields in declaration order.
    JBIteration* currentIteration = nullptr;  // transient
    const char* _className = nullptr;
    const char* mainArgs = nullptr;
    const char* workingDirectory = nullptr;
    const char* cp = nullptr;
    const char* classpath = nullptr;
    const char* systemProperties = nullptr;
    const char* include = nullptr;
    const char* exclude = nullptr;
    int32_t appletWidth = 0;
    int32_t appletHeight = 0;
    u_Array* iterations = nullptr;
    u_HashTable* objects = nullptr;
    const char* readErrorMessage = nullptr;  // transient
    u_CharpArray* packageClasses = nullptr;  // transient
    int32_t _mode = 0;
    int32_t v2Int = 0;
    const char* resultsFolder = nullptr;
    int64_t v2Long = 0;
    int64_t v4Long = 0;
    int64_t v11Long = 0;
    const char* v3Text1 = nullptr;
    const char* v3Text2 = nullptr;
    bool readFailed = false;  // transient
    bool _isApplet = false;
    bool _isApplication = false;
    bool classMode = false;
    bool packageMode = false;
    bool mainArgsGiven = false;
    bool testPublic = false;
    bool testProtected = false;
    bool testPrivate = false;
    bool testDefault = false;
    bool v3Flag = false;
    bool _testingDone = false;
    bool v16Flag = false;
    int64_t v6Long = 0;
    float automaticProgress = 0;
    float userDefinedProgress = 0;
    int32_t numOutcomesCompared = 0;
    int32_t v9Counts[5] = {0, 0, 0, 0, 0};
    const char* v10Text1 = nullptr;
    const char* v10Text2 = nullptr;
    bool v12Flag = false;
    int32_t v13Int = 0;
    u_Array* etcFailures = nullptr;
    u_Array* etcUREs = nullptr;
    const char* readPath = nullptr;  // transient

    static Verbose _verbose;
    static bool _isKovra0;
    static const char* _installationDir;
    static const char* _userDir;
    static const char* _globalWorkDir;
    static const char* _flagResults;
    static FILE* _reportFp;
};

class UI {
public:
    static const char* modulePlaybackClassName();
    static const char* modulePlaybackClassFile(int n);
    static const char* moduleStubFile(const char* name, int n);
    static const char* modulePlaybackSrcDir(int n);
    static const char* displayPath(const char* path);
};
