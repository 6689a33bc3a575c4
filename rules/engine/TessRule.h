// A rule record: the header texts and named header values of one rule file and the root of its component
// tree; and RuleFormatChecker, which tells a rule file's type without loading it.
#pragma once

#include <string>

class DataInput;
class RuleComponent;

class TessRule {
public:
    struct Pair {
        std::string name;
        std::string value;
        Pair* next;
    };

    TessRule() = default;
    virtual ~TessRule();  // releases the pairs and the component tree
    TessRule(const TessRule&) = delete;
    TessRule& operator=(const TessRule&) = delete;

    // Reads a rule record (versions 1 to 3); rejections go to the stream, also for a record that the data
    // ends inside.
    void readExternal(DataInput& in);
    // The value of the newest pair whose name equals name ignoring case; null when none does.
    const char* getValue(const char* name) const;

    const Pair* getPairs() const { return pairs; }
    const char* getHeaderText1() const { return headerText1.c_str(); }
    const char* getHeaderText2() const { return headerText2.c_str(); }
    RuleComponent* getRoot() const { return root; }
    const char* getRuleType() const { return ruleType.c_str(); }

private:
    Pair* pairs = nullptr;  // newest first
    std::string headerText1;
    std::string headerText2;
    RuleComponent* root = nullptr;  // owned
    std::string ruleType;
};

class RuleFormatChecker {
public:
    static RuleFormatChecker* theInstance();
    // Whether the file at path is a version-3 rule record whose rule type equals type exactly.
    bool isRuleType(const char* path, const char* type);

private:
    static RuleFormatChecker* _instance;
};
