// RuleRunMemory: what the rules learn once of the analysed classes and share between the files of a run (the
// members of a class's ancestors, for one). While a memory is open (from its construction to its destruction)
// the rules keep such knowledge in it; outside every one, each rule keeps it for the walk of one file. The run
// opens it once every tree is built and resolved, and closes it before the trees are released: what it holds
// points into them, and nothing changes them while the rules walk.
#pragma once

#include <memory>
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
    // The part that the rule keeps under its id, made at its first use. A rule asks for it with one type only.
    template <class Kept> Kept& part(RuleId rule)
    {
        std::unique_ptr<Part>& held = parts_[static_cast<int>(rule)];
        if (held == nullptr)
            held = std::make_unique<Kept>();
        return static_cast<Kept&>(*held);
    }

private:
    std::unordered_map<int, std::unique_ptr<Part>> parts_;
    RuleRunMemory* outer_;
};
