// ScopedEnv: an environment variable changed for one scope.
#include "ScopedEnv.h"

#include <stdlib.h>

#include <cstdlib>

namespace bmtest {

namespace {
void assign(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}
}  // namespace

ScopedEnv::ScopedEnv(const std::string& name, const std::optional<std::string>& value) : _name(name)
{
    // Copied before the change, since setenv or unsetenv may invalidate the pointer getenv
    // returned. An unset variable leaves _old empty, which makes the destructor unset it again.
    if (const char* old = std::getenv(name.c_str()))
        _old = old;
    assign(_name, value);
}

ScopedEnv::~ScopedEnv() { assign(_name, _old); }

}  // namespace bmtest
