// Shared by the engine's tests: reading records built by the rule-file builder from memory, with the toy
// host registered as the enforcer, and a sentinel after each record to prove the stream stayed aligned.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DataInput.h"
#include "RuleComponent.h"
#include "RuleFileWriter.h"
#include "TessRule.h"
#include "ToyHost.h"

namespace enginetest {

using rulefile::Bytes;

constexpr int32_t sentinel = 0x5a17c0de;

// The descriptors this process has open, from /proc/self/fd (the listing's own descriptor counts in every
// call alike).
inline size_t openDescriptors()
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        count++;
    }
    return count;
}

inline Bytes withSentinel(const Bytes& record)
{
    return rulefile::concat({record, rulefile::DataOut().writeInt(sentinel).data()});
}

struct ComponentRead {
    std::unique_ptr<RuleComponent> component;
    bool failed = false;
    std::string error;
    int32_t next = 0;  // the int read right after the record
};

// Reads one component record (with parent as its parent) and the int after it.
inline ComponentRead readComponent(const Bytes& record, PropertyComponent* parent = nullptr,
                                   const TessRule* rule = nullptr)
{
    Bytes bytes = withSentinel(record);
    DataInput in;
    in.openMemory(bytes.data(), bytes.size());
    ComponentRead r;
    r.component.reset(RuleComponent::readFrom(rule, parent, in));
    r.failed = in.hasFailed();
    r.error = in.getErrorText();
    r.next = in.readInt();
    return r;
}

struct RuleRead {
    std::unique_ptr<TessRule> rule;
    bool failed = false;
    std::string error;
};

inline RuleRead readRule(const Bytes& file)
{
    DataInput in;
    in.openMemory(file.data(), file.size());
    RuleRead r;
    r.rule = std::make_unique<TessRule>();
    r.rule->readExternal(in);
    r.failed = in.hasFailed();
    r.error = in.getErrorText();
    return r;
}

// A rule file of version 1 around a root component.
inline Bytes ruleAround(const Bytes& root) { return rulefile::ruleRecord({.root = root}); }

// A version-8 node of words whose conditions, combined by op, are held by a logic component record.
inline Bytes conditionNode(const std::vector<std::string>& words, const std::vector<rulefile::QueryFields>& queries,
                           int32_t op = 0, rulefile::Optional output = {})
{
    rulefile::ParentPart parent;
    parent.parentProperty.output = std::move(output);
    parent.logic = rulefile::logicComponent(1, {}, queries, op);
    return rulefile::nodeComponent({.parent = parent, .words = words});
}

// A property part naming a property.
inline rulefile::PropertyPart named(const std::string& name) { return {.name = name}; }

// Registers the toy host for the test's lifetime.
class EngineTest : public ::testing::Test {
protected:
    toyhost::ToyEnforcer host;
};

}  // namespace enginetest
