// RuleRunMemory: what the rules learn once of the analysed classes and share between the files of a run (the
// members of a class's ancestors, for one). While a memory is open (from its construction to its destruction)
// the rules keep such knowledge in it; outside every one, each rule keeps it for the walk of one file. The run
// opens it once every tree is built and resolved, and closes it before the trees are released: what it holds
// points into them, and nothing changes them while the rules walk.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

enum class RuleId;

class RuleRunMemory {
public:
    // Opens the memory: the rules keep their knowledge here until it is destroyed.
    RuleRunMemory();
    // Closes it: the memory open before (if any) is the current one again.
    ~RuleRunMemory();
    RuleRunMemory(const RuleRunMemory&) = delete;
    RuleRunMemory& operator=(const RuleRunMemory&) = delete;

    // The memory open now (the last one opened); null outside every one.
    static RuleRunMemory* current();

    // One rule's share of the memory.
    class Part {
    public:
        virtual ~Part() = default;
    };
    // The part kept under a key, made at its first use: a rule's own under its id, one that several rules
    // share under a text that says what it holds. A key is asked for with one type only.
    template <class Kept> Kept& part(RuleId rule)
    {
        return part<Kept>("rule " + std::to_string(static_cast<int>(rule)));
    }
    template <class Kept> Kept& part(const std::string& key)
    {
        std::unique_ptr<Part>& held = parts_[key];
        if (held == nullptr)
            held = std::make_unique<Kept>();
        return static_cast<Kept&>(*held);
    }

private:
    std::unordered_map<std::string, std::unique_ptr<Part>> parts_;
    RuleRunMemory* outer_;
};
