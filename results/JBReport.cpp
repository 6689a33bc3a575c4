// The plain-text report of a results record: parameters, iterations or errors, and the summary.
#include "JB.h"
#include "JBException.h"
#include "u_Error.h"
#include "u_File.h"
#include "u_Misc.h"
#include "u_Output.h"

namespace {

// The stored exception when it is present and not suppressed.
bool reportsException(JBIteration* iteration) { return iteration && iteration->getExceptionFound() != nullptr; }

}  // namespace

// Appends a report to the file at path: the "a+" mode keeps what earlier calls wrote, so one file
// can collect several reports. This overload writes the banner with the class name and closes the
// file it opened. The body comes from the FILE* overload, which leaves its stream open for the
// caller.
void JB::writeReport(const char* path)
{
    FILE* f = u_File::_fopen_chk(path, "a+");
    _u_sepLinePound(f);
    _u_sepLineEQ(f);
    _u_fprintf(f, "                     Report for %s\n", _u_strnull(_className));
    // The eleven dashes span "Report for ", and no newline follows, so that what _u_underline
    // writes for the class name continues on the same line.
    _u_fprintf(f, "                     -----------");
    _u_underline(_className, f);
    _u_fprintf(f, "\n\n");
    writeReport(f);
    _u_sepLineEQ(f);
    u_File::_fclose(f);
}

void JB::writeReport(FILE* f)
{
    const int n = getIterationsPerformed();
    // Decides the shape of the whole body: an applet or application run lists its iterations,
    // anything else lists errors. classMode plays no part here, although it is tested first for
    // the label below.
    const bool iterationMode = _isApplet || _isApplication;
    _u_sepLineEQ(f);
    _u_fprintf(f, "Parameters used:\n");
    _u_fprintf(f, "----------------\n\n");
    _u_fprintf(f, "    Testing mode: ");
    if (classMode) {
        _u_fprintf(f, "class\n");
    } else if (_isApplet) {
        _u_fprintf(f, "applet\n");
    } else if (_isApplication) {
        _u_fprintf(f, "application\n");
    } else {
        _u_fprintf(f, "unknown\n");
        U_NYI("JB::writeReport: testing mode");
    }
    if (iterationMode)
        _u_fprintf(f, "    Number of Iterations performed: %d\n", n);
    if (_isApplet) {
        _u_fprintf(f, "    Applet Width : %d\n", appletWidth);
        _u_fprintf(f, "    Applet Height: %d\n", appletHeight);
    }
    if (_isApplication && mainArgsGiven)
        _u_fprintf(f, "    main args: %s\n", _u_strnull(mainArgs));
    if (classMode) {
        _u_fprintf(f, "    Testing directly methods with accessibility:");
        if (testPublic)
            _u_fprintf(f, " public");
        if (testProtected)
            _u_fprintf(f, " protected");
        if (testPrivate)
            _u_fprintf(f, " private");
        if (testDefault)
            _u_fprintf(f, " default");
        _u_fprintf(f, ".\n");
    }
    _u_fprintf(f, "    Working Directory: %s\n", _u_strnull(workingDirectory));
    _u_fprintf(f, "    Results Folder: %s\n", _u_strnull(resultsFolder));
    // An unset value in these three lines leaves nothing after the colon, unlike the two folders
    // above, which go through _u_strnull.
    _u_fprintf(f, "    %s: %s\n", "-classpath", classpath ? classpath : "");
    _u_fprintf(f, "    %s: %s\n", "-cp", cp ? cp : "");
    _u_fprintf(f, "    %s: %s\n", "System Properties", systemProperties ? systemProperties : "");
    _u_fprintf(f, "\n");
    _u_sepLineEQ(f);
    if (iterationMode) {
        _u_fprintf(f, "Iterations:\n");
        _u_fprintf(f, "-----------\n\n");
    } else {
        _u_fprintf(f, "ERRORS FOUND:\n");
        _u_fprintf(f, "-------------\n\n");
    }
    // Iteration numbers start at 1 and include n. Iteration mode prints each one under its number;
    // otherwise an iteration without a reportable exception is passed over and no number is shown.
    for (int i = 1; i <= n; ++i) {
        JBIteration* iteration = getIteration(i);
        if (iterationMode) {
            _u_sepLine(f);
            _u_fprintf(f, "Iteration %d:\n", i);
            _u_sepDashLine(f);
            iteration->writeReport(f, true);
        } else if (reportsException(iteration)) {
            _u_sepLine(f);
            iteration->writeReport(f, false);
        }
    }
    _u_sepLine(f);
    _u_fprintf(f, "\n");
    writeSummary(f);
}

void JB::writeSummary(FILE* f)
{
    _u_sepLineEQ(f);
    _u_fprintf(f, "Kovra summary:\n");
    _u_fprintf(f, "--------------\n\n");
    const int errors = numExceptionsFound();
    if (errors == 0)
        _u_fprintf(f, "No errors found.");
    else if (errors == 1)
        _u_fprintf(f, "Found 1 error.");
    else
        _u_fprintf(f, "Found %d errors.", errors);
    _u_fprintf(f, "\n\n");
    // Coverage is taken from the current iteration alone, not added up over the iterations, and is
    // left out when there is none.
    if (currentIteration && currentIteration->coverage)
        currentIteration->coverage->writeReport(f, false);
}

// With full set, the exception is followed by a dashed line and the iteration's own coverage is
// added. The errors list passes false to get the exception without them.
void JBIteration::writeReport(FILE* f, bool full)
{
    if (JBException* e = getExceptionFound()) {
        e->writeReport(f);
        if (full)
            _u_sepDashLine(f);
    } else {
        _u_fprintf(f, "\n");
    }
    // The owner is tested before its modes are read, so an iteration without an owner skips this
    // message.
    if (newCodeCovered && owner && !owner->classMode && !owner->packageMode)
        _u_fprintf(f, "New code has been covered and tested.\n");
    if (full && coverage)
        coverage->writeReport(f, true);
}
