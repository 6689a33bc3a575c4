// Failure causes; CError keeps one shared instance per errno value for the life of the process.
#include "Error.h"

#include <cstring>
#include <map>

Error::~Error() { }

CError::CError(int errnum) : _errnum(errnum) { }
CError::~CError() { }

std::string CError::message() const { return std::strerror(_errnum); }

CError* CError::error(int errnum)
{
    // Built on first use and never destroyed, so a report made late in the exit sequence still works.
    static auto* flyweightMap = new std::map<int, CError*>();
    CError*& slot = (*flyweightMap)[errnum];
    if (!slot)
        slot = new CError(errnum);
    return slot;
}
