// Process entry of brightmossjava: the whole analysis runs on a thread with a large stack.
#include "AnalyserMain.h"
#include "HeapSetup.h"
#include "LargeStack.h"

int main(int argc, char** argv)
{
    configureHeap();
    return runWithLargeStack([argc, argv] { return analyserMain(argc, argv); });
}
