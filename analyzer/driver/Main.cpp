// Process entry of brightmossjava: the whole analysis runs on a thread with a large stack.
#include "AnalyserMain.h"
#include "HeapSetup.h"
#include "LargeStack.h"
#include "Signals.h"

int main(int argc, char** argv)
{
    openClosedStandardStreams();
    // The children the run starts get the dispositions and descriptors it was given, whatever it sets or
    // opens meanwhile.
    noteStartSignalDispositions();
    noteStartDescriptors();
    configureHeap();
    return runWithLargeStack([argc, argv] { return analyserMain(argc, argv); });
}
