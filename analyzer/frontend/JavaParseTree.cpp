// JavaParseTree: the resolution of one parsed file and the lookup of its top-level names.
#include "JavaParseTree.h"

#include "ClassPathMessages.h"
#include "Dictionary.h"
#include "ImportDictionary.h"
#include "JavaMessageStrategy.h"
#include "LookupClient.h"
#include "NodeList.h"
#include "ResolverServices.h"

JavaParseTree::~JavaParseTree()
{
    delete imports;
    delete unitClasses;
}

// A file's resolution fails when the resolver posts an error while resolving it; errors of other files
// and of the class path do not count against it.
bool JavaParseTree::resolve(const std::string& fileName, ResolverServices& engine, TreeResolver& resolver)
{
    if (top == nullptr || imports == nullptr)
        return true;
    // Class-path problems met while resolving (an unreadable class file, say) are the class path's, not
    // this file's: they are reported, but left out of the count that decides the file's failure.
    int errorsBefore = engine.getErrorHandler().getNumErrors() - classPathErrorsCounted();
    resolver.resolve(engine, *imports, fileName, top);
    return engine.getErrorHandler().getNumErrors() - classPathErrorsCounted() == errorsBefore;
}

void JavaParseTree::lookup(const Identifier* name, LookupClient& client)
{
    for (NodeList* cell = top; cell != nullptr; cell = cell->getNext()) {
        Node* node = cell->getValue();
        if (node != nullptr && node->getId() == name && client.look(node))
            break;
    }
    if (unitClasses != nullptr)
        unitClasses->lookup(name, client);
}
