// The analyser's program steps in their order; the process entry runs them on a large stack.
#include "AnalyserMain.h"

#include "JavaMessageStrategy.h"
#include "JavaTessel.h"

#include "ResponseFile.h"
#include "VelmoriaHome.h"

#include <csignal>

int analyserMain(int argc, char** argv)
{
    process_response_file(&argc, &argv, ResponseFileType(1));
    // Without VELMORIA the installation is found from the program's own path.
    register_argv0(argv[0]);
    JavaTessel driver(argc, argv);
    if (faultTolerant())
        JavaTessel::trapSignal(true);
    driver.readOptions();
    // A file size limit (ulimit -f) then fails the write with EFBIG, which the report and results files
    // name and recover from, instead of ending the run in the middle of a report. The compiler gets the
    // disposition the analyser was given.
    void (*givenFileSizeAction)(int) = std::signal(SIGXFSZ, SIG_IGN);
    driver.setOutputDevice();
    bool completed = driver.run();
    // Reports that could not all be written to the report file or the results file make a failed run,
    // whatever run said.
    bool reported = driver.closeReportFile();
    bool recorded = JavaMessageStrategy::closeResultsFile();
    if (givenFileSizeAction != SIG_ERR)
        std::signal(SIGXFSZ, givenFileSizeAction);
    driver.javac();
    return completed && reported && recorded ? 0 : 1;
}
