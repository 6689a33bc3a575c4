// Start-up of libqlatutil and the object factory of the 49 serialisable classes of both native libraries.
#include "LibTUtil.h"

#include "JB.h"
#include "JBC.h"
#include "JBCallingSequence.h"
#include "JBException.h"
#include "JBStream.h"
#include "JBTestCases.h"
#include "LibUtil.h"
#include "SharedObject.h"
#include "Verbose.h"
#include "u_Array.h"
#include "u_Buffer.h"
#include "u_Connection.h"
#include "u_File.h"
#include "u_HashTable.h"
#include "u_Meter.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Streams.h"
#include "u_String.h"

namespace {

// Starts and stops the library and turns a class code into a new blank object. Start-up runs the
// base library first, then installs the factory and registers the prototypes, and last starts the
// JB, JBC and JBTestCases modules. Two flags private to this file make start-up and shut-down take
// effect once each; neither is ever cleared, so a start-up call after shut-down does nothing.
bool started = false;
bool ended = false;

// The typed null picks the constructor overload that takes a u_NewInstance pointer; a bare nullptr
// could match another pointer parameter as well.
template <class T> u_Object* blank() { return new T(static_cast<u_NewInstance*>(nullptr)); }

}  // namespace

// The code alone selects the class, and no start-up state is read. Each call allocates anew, and
// the caller owns the result. A new class needs a case here as well as its code, or its code
// yields null.
u_Object* u_Object__make(int code)
{
    switch (code) {
    case U_CODE_OBJECT: return new u_Object(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_STRING: return blank<u_String>();
    case U_CODE_VERBOSE: return blank<Verbose>();
    case U_CODE_OBJECT_OUTPUT: return blank<u_ObjectOutput>();
    case U_CODE_HASH_TABLE: return blank<u_HashTable>();
    case U_CODE_ARRAY: return blank<u_Array>();
    case U_CODE_OBJECT_INPUT: return blank<u_ObjectInput>();
    case U_CODE_FIELD: return blank<u_Field>();
    case U_CODE_INTEGER: return blank<u_Integer>();
    case U_CODE_OBSERVERS: return blank<u_Observers>();
    case U_CODE_NULL_OBJECT: return blank<u_NullObject>();
    case U_CODE_STRING_BUFFER: return blank<u_StringBuffer>();
    case U_CODE_CHARP_ARRAY: return blank<u_CharpArray>();
    case U_CODE_METER: return blank<u_Meter>();
    case U_CODE_FILE_INFO: return blank<u_FileInfo>();
    // The two connection classes are made by functions of their own instead of by blank, and
    // callers should be ready for null from these codes too.
    case U_CODE_CONNECTION: return u_Connection__makeBlank();
    case U_CODE_CONNECTION_REQUEST: return u_ConnectionRequest__makeBlank();
    case U_CODE_MSG_TEST_METHOD: return blank<MsgTestMethod>();
    case U_CODE_SHARED_OBJECT: return blank<SharedObject>();
    case U_CODE_MSG_RUN_RESULTS: return blank<MsgRunResults>();
    case U_CODE_INT_ARRAY: return blank<u_IntArray>();
    case U_CODE_INPUT_STREAM: return blank<u_InputStream>();
    case U_CODE_FILE_INPUT_STREAM: return blank<u_FileInputStream>();
    case U_CODE_OUTPUT_STREAM: return blank<u_OutputStream>();
    case U_CODE_FILE_OUTPUT_STREAM: return blank<u_FileOutputStream>();
    case U_CODE_BYTE_ARRAY_INPUT_STREAM: return blank<u_ByteArrayInputStream>();
    case U_CODE_BYTE_ARRAY_OUTPUT_STREAM: return blank<u_ByteArrayOutputStream>();
    case U_CODE_BUFFER: return blank<u_Buffer>();
    case JB_CODE_JB: return blank<JB>();
    case JB_CODE_ITERATION: return blank<JBIteration>();
    case JB_CODE_EXCEPTION: return blank<JBException>();
    case JB_CODE_STACK_TRACE: return blank<JBStackTrace>();
    case JB_CODE_SRC_INFO: return blank<JBSrcInfo>();
    case JB_CODE_COVERAGE_INFO: return blank<JBCoverageInfo>();
    case JB_CODE_COVERAGE: return blank<JBCoverage>();
    case JB_CODE_JBC: return blank<JBC>();
    case JB_CODE_SUPPRESSION: return blank<JBCSuppression>();
    case JB_CODE_OUTCOME: return blank<JBOutcome>();
    case JB_CODE_TEST_CASE: return blank<JBTestCase>();
    case JB_CODE_TEST_CASES: return blank<JBTestCases>();
    case JB_CODE_OUTCOMES: return blank<JBOutcomes>();
    case JB_CODE_METHOD_TEST_CASES: return blank<JBMethodTestCases>();
    case JB_CODE_CALLING_SEQUENCE: return blank<JBCallingSequence>();
    case JB_CODE_STUB_INVOCATION: return blank<JBStubInvocation>();
    case JB_CODE_STUB_CALL_ARGS: return blank<JBStubCallArgs>();
    case JB_CODE_STUB_CALL_RETURN: return blank<JBStubCallReturn>();
    case JB_CODE_ETC_FAILURE: return blank<JBETCFailure>();
    case JB_CODE_ETCURE: return blank<JBETCURE>();
    case JB_CODE_USER_EVENT: return blank<JBUserEvent>();
    // Gaps and codes outside the ranges end here: 249 and 271, on either side of the store's 250
    // to 270, both give null.
    default: return nullptr;
    }
}

void u_ObjectA__clinit() { u_Object::registerPrototypes(); }

void ObjectA__clinit()
{
    // The factory goes in before u_ObjectA__clinit registers the prototypes, so that registration
    // finds it in place.
    u_Object::set_make(u_Object__make);
    // The records made here own members: a graph read for a receiver is checked to own each object once.
    u_ObjectInput::setReadGuard(jbReadOwnedGraph);
    u_ObjectA__clinit();
}

void LibTUtil::clinit()
{
    if (started)
        return;
    // Set before the work starts, so a call made from within one of the steps below returns at
    // once instead of recursing.
    started = true;
    LibUtil::clinit();
    LibUtil::clinit_argv();
    ObjectA__clinit();
    JB::clinit();
    JBC::clinit();
    JBTestCases::clinit();
}

// Tests only its own flag, not whether start-up ran, and of the modules started above it ends JBC
// alone.
void LibTUtil::clend()
{
    if (ended)
        return;
    ended = true;
    JBC::clend();
}
