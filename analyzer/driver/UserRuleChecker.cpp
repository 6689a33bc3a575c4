// The driver's user-rule checker. Until the Java rule enforcer is linked here, rule files cannot be
// loaded (the run reports each one) and checks report nothing.
#include "UserRuleChecker.h"

namespace {

class NoUserRules final : public UserRuleChecker {
 public:
  bool load(const char*) override { return false; }
  void combine() override {}
  void check(const std::string&, JavaMessageStrategy&, const SuppressList&, bool, Node*) override {}
};

}  // namespace

std::unique_ptr<UserRuleChecker> createUserRuleChecker() {
  return std::make_unique<NoUserRules>();
}
