// File units: archive detection by name and entry extension tests.
#include "Fileunit.h"

bool Fileunit::isArchive() const
{
    if (path.size() <= 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    return tail == ".zip" || tail == ".jar";
}

bool Fileunit::hasExtension(const std::string& ext) const
{
    return entry.size() > ext.size() && entry.compare(entry.size() - ext.size(), ext.size(), ext) == 0;
}
