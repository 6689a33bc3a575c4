// The user rules as the driver and the run see them: rule files are loaded once, then every checked
// tree is walked by all loaded rules in one call.
#pragma once

#include <memory>
#include <string>

class Node;
class JavaMessageStrategy;
class SuppressList;

class UserRuleChecker {
public:
    virtual ~UserRuleChecker() = default;
    // Loads one rule file; false (nothing kept) when it cannot be read or names no node kind.
    virtual bool load(const char* path) = 0;
    // Indexes the loaded rules by node kind afresh; called before each check.
    virtual void combine() = 0;
    // Evaluates the loaded rules on every node under top and reports violations under the file name.
    virtual void check(const std::string& file, JavaMessageStrategy& violations, const SuppressList& suppressions,
                       bool toQuell, Node* top) = 0;
};

// The driver's checker (the Java rule enforcer), made once by its constructor.
std::unique_ptr<UserRuleChecker> createUserRuleChecker();
