// TypesMet: the types a walk of a hierarchy has met, so that it takes each once (an interface reached along two
// paths, a cycle of super types in broken input). Most walks meet a few types: those are looked through in
// place; a walk that meets many keeps a set beside them.
#pragma once

#include <cstddef>
#include <unordered_set>

class UserType;

class TypesMet {
public:
    // False when type was met before.
    bool add(const UserType* type)
    {
        if (count_ < Few) {
            for (size_t i = 0; i < count_; ++i)
                if (few_[i] == type)
                    return false;
            few_[count_++] = type;
            return true;
        }
        return addMany(type);
    }
    void clear()
    {
        if (count_ > Few)
            std::unordered_set<const UserType*>().swap(many_);
        count_ = 0;
    }

private:
    // Past the first few, in the set (the few go there first).
    __attribute__((noinline)) bool addMany(const UserType* type)
    {
        if (count_ == Few) {
            for (size_t i = 0; i < Few; ++i)
                if (few_[i] == type)
                    return false;
            many_.insert(few_, few_ + Few);
            ++count_;
        }
        return many_.insert(type).second;
    }

    static constexpr size_t Few = 32;
    const UserType* few_[Few];
    size_t count_ = 0;  // Few + 1 once the set holds them
    std::unordered_set<const UserType*> many_;
};
