// ScopedEnv: one environment variable set (or unset) for a scope and given back its earlier value (or
// absence) at the end of it. The one environment guard of every test program.
#pragma once

#include <optional>
#include <string>

namespace bmtest {

class ScopedEnv {
public:
    // Sets name to value; nullopt unsets it.
    ScopedEnv(const std::string& name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

}  // namespace bmtest
