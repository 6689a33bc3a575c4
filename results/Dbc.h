// Contract-violation classification: the tag of a recorded contract exception, its text, and whether a
// precondition violation came from the tested method's own precondition check.
#pragma once

class JBException;

class Dbc {
public:
    static const int NO_DBC;
    static const int PRE;
    static const int POST;
    static const int INVARIANT;
    static const int CONCURRENCY;
    static const int ASSERT;
    static const char* const DBC_ORIG;
    static const int DBC_ORIG_LEN;

    static int getTag(const JBException* e);
    static const char* tagString(int tag);
    static bool isPreViolation(const JBException* e);
    static bool isPreViolationOfTestedMethod(const JBException* e);
};
