// The driver's user-rule checker: the Java rule enforcer, built registered and with its tables, which
// loads the rule files and runs the loaded rules over every checked file.
#include "UserRuleChecker.h"

#include "JavaRuleEnforcer.h"

namespace {

class JavaUserRules final : public UserRuleChecker {
public:
    bool load(const char* path) override { return enforcer_.load(path); }
    void combine() override { enforcer_.combine(); }
    void check(const std::string& file, JavaMessageStrategy& violations, const SuppressList& suppressions, bool toQuell,
               Node* top) override
    {
        enforcer_.check(file, violations, suppressions, toQuell, top);
    }

private:
    JavaRuleEnforcer enforcer_{true, true};
};

}  // namespace

std::unique_ptr<UserRuleChecker> createUserRuleChecker() { return std::make_unique<JavaUserRules>(); }
