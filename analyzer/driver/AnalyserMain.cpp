// The analyser's program steps in their order; the process entry runs them on a large stack.
#include "AnalyserMain.h"

#include "JavaMessageStrategy.h"
#include "JavaTessel.h"

#include "ResponseFile.h"
#include "RunInputs.h"
#include "VelmoriaHome.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

void openClosedStandardStreams()
{
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Output the run sends there is lost: a report or results file that names the stream fails.
        RunInputs::ofProcess().noteClosedAtStart(stream);
        // The lowest free number is this one: the streams below it are open by now.
        int opened = ::open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != stream) {
            ::dup2(opened, stream);
            ::close(opened);
        }
    }
}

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
    // name and recover from, instead of ending the run in the middle of a report. The children the run
    // starts (the viewer, the compiler) get the disposition the analyser was given.
    std::signal(SIGXFSZ, SIG_IGN);
    driver.setOutputDevice();
    bool completed = driver.run();
    // Reports that could not all be written to the report file or the results file make a failed run,
    // whatever run said.
    bool reported = driver.closeReportFile();
    bool recorded = JavaMessageStrategy::closeResultsFile();
    driver.javac();
    return completed && reported && recorded ? 0 : 1;
}
