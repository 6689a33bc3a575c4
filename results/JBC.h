// JBC: the user's test settings (reported exception categories, shown information, executed test-case
// kinds) and the suppression table, stored in the settings file kovra.jbc of the persist folder; and
// JBCSuppression, one row of the table.
#pragma once

#include <cstdint>

#include "LibTUtil.h"
#include "Verbose.h"
#include "u_Array.h"

class JBException;

// Patterns with the '*' wildcard; every text is interned. Owns nothing.
class JBCSuppression : public u_Object {
    U_OBJECT_CLASS(JBCSuppression, JB_CODE_SUPPRESSION)
public:
    JBCSuppression(const char* cl, const char* method, const char* exception, const char* comment);
    // A candidate: the signature is kept up to and including its last ')'.
    JBCSuppression(const char* cl, const char* method, const char* exception, const char* signature,
                   const char* comment);
    // Whether this table entry matches the candidate.
    bool contains(const JBCSuppression* candidate) const;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    const char* cl = nullptr;
    const char* method = nullptr;
    const char* exception = nullptr;
    const char* signature = nullptr;  // candidates only; never stored
    const char* comment = nullptr;
};

class JBC : public u_Object {
    U_OBJECT_CLASS(JBC, JB_CODE_JBC)
public:
    static constexpr int VERSION = 6;
    JBC();  // the settings of a first run
    // Destroys the suppression table read with this object when read() did not install it, and, for settings
    // that were read, what their read made and they only refer to.
    ~JBC() override;
    int objectVersion() const override { return VERSION; }
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    // Once per process: opens the channel and reads or creates the settings.
    static void clinit();
    static void clend();
    static JBC* read();
    static JBC* readOrCreate();
    void write();
    static void persist();
    static const char* pathToFile();

    static bool exceptionsInThrows();
    static bool illegalArgumentExceptions();
    static bool explicitlyThrownExceptions();
    static bool exceptionsCaughtByEmptyCatch();
    static bool trivialNPE();
    static void setExceptionsInThrows(bool b);
    static void setIllegalArgumentExceptions(bool b);
    static void setExplicitlyThrownExceptions(bool b);
    static void setExceptionsCaughtByEmptyCatch(bool b);
    static void setTrivialNPE(bool b);
    static void setExceptionsInThrowsO(bool b);
    static void setIllegalArgumentExceptionsO(bool b);
    static void setExplicitlyThrownExceptionsO(bool b);
    static void setExceptionsCaughtByEmptyCatchO(bool b);
    static void setTrivialNPEO(bool b);
    static bool showAllClassesAccessed();
    static void setShowAllClassesAccessed(bool b);
    static bool showTestCases();
    static void setShowTestCases(bool b);
    static bool turnSuppressionsOff();
    static void setTurnSuppressionsOff(bool b);
    static bool getExecuteAutomatic();
    static void setExecuteAutomatic(bool b);
    static bool getExecuteUserDefined();
    static void setExecuteUserDefined(bool b);
    static bool getReportURE();
    static void setReportURE(bool b);
    static bool getPerformART();
    static void setPerformART(bool b);

    static void addSuppressionsTableEntry(const char* cl, const char* method, const char* exception,
                                          const char* comment);
    static int getSuppressionsTableSize();
    static JBCSuppression* getSuppressionsTableEntry(int i);
    // The handle of entry i (0 when there is none), for a Java object: the entry goes when the table is
    // deleted, and the handle then becomes unknown; Java cannot delete it through the handle.
    static std::int32_t getSuppressionsTableEntryHandle(int i);
    static void deleteSuppressionsTable();
    static bool contains(const JBCSuppression* candidate);
    static bool isSuppressed(const JBException* e);
    static bool isSuppressedCathegory(const JBException* e);

    // A blank object (read from a file) starts all false; JBC() sets the first-run values.
    bool exceptionsInThrows_ = false;
    bool illegalArgumentExceptions_ = false;
    bool explicitlyThrownExceptions_ = false;
    bool exceptionsCaughtByEmptyCatch_ = false;
    bool trivialNPE_ = false;
    bool showAllClassesAccessed_ = false;
    bool showTestCases_ = false;
    bool turnSuppressionsOff_ = false;
    bool executeAutomatic_ = false;
    bool executeUserDefined_ = false;
    bool reportURE_ = false;
    bool performART_ = false;
    // The suppression table read with this object, owned by it until read() installs it as the process's
    // table once the whole settings file has read well; a settings object inside any other file never
    // touches the process's table.
    u_Array* readTable = nullptr;

    // The settings in use and the suppression table, under one process-wide recursive lock (every static
    // operation takes it; JBC's natives run on any Java thread).
    static JBC* _jbc;
    static u_Array* _suppressionsTable;
    static Verbose _verbose;

    // Overrides of the five categories for this process only (never stored).
    struct Override {
        bool value = false;
        bool set = false;
    };
    static Override _exceptionsInThrowsO;
    static Override _illegalArgumentExceptionsO;
    static Override _explicitlyThrownExceptionsO;
    static Override _exceptionsCaughtByEmptyCatchO;
    static Override _trivialNPEO;
};
