// libqlatutil start-up: the class codes of the results store, the object factory of both native libraries
// and the once-only start-up and shut-down of the library.
#pragma once

#include "u_Object.h"

enum : int {
    JB_CODE_JB = 250,
    JB_CODE_ITERATION = 251,
    JB_CODE_EXCEPTION = 252,
    JB_CODE_STACK_TRACE = 253,
    JB_CODE_SRC_INFO = 254,
    JB_CODE_COVERAGE_INFO = 255,
    JB_CODE_COVERAGE = 256,
    JB_CODE_JBC = 257,
    JB_CODE_SUPPRESSION = 258,
    JB_CODE_OUTCOME = 259,
    JB_CODE_TEST_CASE = 260,
    JB_CODE_TEST_CASES = 261,
    JB_CODE_OUTCOMES = 262,
    JB_CODE_METHOD_TEST_CASES = 263,
    JB_CODE_CALLING_SEQUENCE = 264,
    JB_CODE_STUB_INVOCATION = 265,
    JB_CODE_STUB_CALL_ARGS = 266,
    JB_CODE_STUB_CALL_RETURN = 267,
    JB_CODE_ETC_FAILURE = 268,
    JB_CODE_ETCURE = 269,
    JB_CODE_USER_EVENT = 270,
};

class LibTUtil {
public:
    // Starts libqlautil, installs the factory, registers the prototypes of all 49 classes and starts the
    // store's modules; once per process (later calls do nothing).
    static void clinit();
    static void clend();
};

// Installs the factory, then registers every prototype.
void ObjectA__clinit();
void u_ObjectA__clinit();
// A new blank object of the class of code; null for an unassigned code.
u_Object* u_Object__make(int code);
