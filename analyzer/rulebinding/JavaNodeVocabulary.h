// The node words of Java user rules: the sorted word table the engine searches when it reads a node
// component, the lists of node kinds behind the list and category words, and the two filters that split
// the class-path type kind into classes and interfaces.
#pragma once

#include "Property.h"

namespace javavocabulary {

// 110 rows sorted by strcmp of their words; constant data that lives as long as the program.
extern const NodeLookup lookupTable[];
constexpr int lookupCount = 110;

// The node-kind lists of the table, each ended by -1, by name (for tests and the table check).
struct CodeList {
    const char* name;
    const int* codes;
};
extern const CodeList codeLists[];
constexpr int codeListCount = 21;

bool isClass(void* node);
bool isInterface(void* node);

}  // namespace javavocabulary
