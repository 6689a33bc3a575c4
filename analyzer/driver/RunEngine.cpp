// The engine the run uses: the front end's parse engine with the resolution pass installed.
#include "RunEngine.h"

#include "GlobalDictionary.h"
#include "JavaParseEngine.h"
#include "ParseEngineAdapter.h"
#include "ResolveVisitor.h"

std::unique_ptr<RunEngine> createRunEngine(JavaMessageStrategy& parserChannel, bool useClassFiles)
{
    installResolveVisitor();
    return std::make_unique<ParseEngineAdapter<JavaParseEngine>>(parserChannel, useClassFiles);
}
