// Tests of the handle registry for native objects held in Java ints.
#include "u_Handles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "u_Array.h"
#include "u_Error.h"
#include "u_String.h"
#include "u_TestSupport.h"

namespace {

class HandlesTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// The message of the u_Error raised by action, or "" when none is raised.
template <class Action> std::string raised(Action action)
{
    try {
        action();
    } catch (const u_Error& error) {
        return error.getMessage();
    }
    return "";
}

struct NativeThing {
    int value = 7;
};

// An object that tells when it is destroyed, and whether a call was still inside it then.
class Probe : public u_Object {
public:
    explicit Probe(std::atomic<int>* destroyed = nullptr, u_Object* part = nullptr) : _destroyed(destroyed), _part(part)
    {
        ++alive;
    }
    ~Probe() override
    {
        if (callsInside.load() != 0)
            ++destroyedWhileUsed;
        canary = 0;
        delete _part;
        if (_destroyed)
            ++*_destroyed;
        --alive;
    }
    // A piece of work that reads and writes the object, as a native would.
    void work()
    {
        ++callsInside;
        EXPECT_EQ(canary, kCanary);
        counter.fetch_add(1);
        --callsInside;
    }

    static constexpr std::uint32_t kCanary = 0xA11CE5u;
    std::uint32_t canary = kCanary;
    std::atomic<int> callsInside{0};
    std::atomic<long> counter{0};
    static inline std::atomic<int> alive{0};
    static inline std::atomic<int> destroyedWhileUsed{0};

private:
    std::atomic<int>* _destroyed;
    u_Object* _part;  // owned: destroyed with the probe
};

// A one-shot signal between two threads.
class Signal {
public:
    void give()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _given = true;
        _changed.notify_all();
    }
    void await()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this] { return _given; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _given = false;
};

std::string unknownText(std::int32_t handle) { return "invalid native object handle: " + std::to_string(handle); }

TEST_F(HandlesTest, NullUnknownFreedAndReuse)
{
    EXPECT_EQ(u_Handles::put(nullptr), 0);
    EXPECT_EQ(u_Handles::use<u_Object>(0).get(), nullptr);
    EXPECT_EQ(u_Handles::remove(0), nullptr);
    u_Handles::deleteObject(0);

    struct Row {
        std::int32_t handle;
        std::string message;
    } unknown[] = {
        {123456789, "invalid native object handle: 123456789"},
        {-5, "invalid native object handle: -5"},
        {INT32_MAX, "invalid native object handle: 2147483647"},
    };
    for (const Row& row : unknown) {
        EXPECT_EQ(raised([&] { u_Handles::use<u_Object>(row.handle); }), row.message);
        EXPECT_EQ(raised([&] { u_Handles::remove(row.handle); }), row.message);
        EXPECT_FALSE(u_Handles::contains(row.handle));
    }

    auto* number = new u_Integer(3);
    std::int32_t handle = u_Handles::put(number);
    EXPECT_GT(handle, 0);
    EXPECT_EQ(u_Handles::put(number), handle);  // the same object keeps its handle
    EXPECT_EQ(u_Handles::find(number), handle);
    EXPECT_EQ(u_Handles::use<u_Object>(handle).get(), number);
    EXPECT_EQ(u_Handles::use<u_Integer>(handle, u_Handles::SHARED).get(), number);
    EXPECT_EQ(raised([&] { u_Handles::use<u_Array>(handle); }),
              "native object handle " + std::to_string(handle) + " is not of the expected type");

    u_Handles::deleteObject(handle);
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_EQ(raised([&] { u_Handles::use<u_Object>(handle); }),
              "invalid native object handle: " + std::to_string(handle));
    EXPECT_EQ(raised([&] { u_Handles::deleteObject(handle); }),
              "invalid native object handle: " + std::to_string(handle));

    // A released handle is not handed to the next object, even at the same address.
    auto* next = new u_Integer(4);
    std::int32_t nextHandle = u_Handles::put(next);
    EXPECT_NE(nextHandle, handle);
    EXPECT_EQ(u_Handles::remove(nextHandle), next);
    delete next;
}

TEST_F(HandlesTest, DestroyedObjectsAreForgotten)
{
    auto* array = new u_Array();
    std::int32_t handle = u_Handles::put(array);
    delete array;
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_NE(raised([&] { u_Handles::use<u_Object>(handle); }), "");
}

// An object another object owns is reached through its handle but never deleted through it: the refusal
// is a clear error and leaves the object and its handle as they were, until the owner destroys it.
TEST_F(HandlesTest, OwnedObjectsCannotBeDeletedThroughTheirHandle)
{
    auto* owned = new u_Array();
    std::int32_t handle = u_Handles::putOwned(owned, nullptr);
    const std::string refusal =
        "native object handle " + std::to_string(handle) + " belongs to another object and cannot be deleted";
    EXPECT_EQ(raised([&] { u_Handles::deleteObject(handle); }), refusal);
    EXPECT_EQ(raised([&] { u_Handles::remove(handle); }), refusal);
    EXPECT_EQ(u_Handles::use<u_Object>(handle).get(), owned);
    // Registered plainly first, then handed out as owned: the handle is the same and is refused too.
    auto* second = new u_Array();
    std::int32_t plain = u_Handles::put(second);
    EXPECT_EQ(u_Handles::putOwned(second, nullptr), plain);
    EXPECT_NE(raised([&] { u_Handles::deleteObject(plain); }), "");
    delete owned;
    delete second;
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_FALSE(u_Handles::contains(plain));
}

TEST_F(HandlesTest, NativeObjectsAreTyped)
{
    NativeThing thing;
    std::int32_t handle = u_Handles::putNative(&thing);
    EXPECT_EQ(u_Handles::useNative<NativeThing>(handle)->value, 7);
    EXPECT_EQ(raised([&] { u_Handles::useNative<int>(handle); }),
              "native object handle " + std::to_string(handle) + " is not of the expected type");
    EXPECT_EQ(raised([&] { u_Handles::use<u_Object>(handle); }),
              "native object handle " + std::to_string(handle) + " is not of the expected type");
    EXPECT_EQ(u_Handles::removeNative<NativeThing>(handle), &thing);
    EXPECT_FALSE(u_Handles::contains(handle));
}

// A call holds its object: a delete from another thread forgets the handle at once (a call that starts
// after it is refused) and destroys the object when the call returns, whichever way the call holds it.
TEST_F(HandlesTest, CallHoldsTheObjectUntilItReturns)
{
    for (u_Handles::Access access : {u_Handles::EXCLUSIVE, u_Handles::SHARED}) {
        SCOPED_TRACE(access == u_Handles::EXCLUSIVE ? "exclusive" : "shared");
        const std::size_t before = u_Handles::count();
        std::atomic<int> destroyed{0};
        auto* probe = new Probe(&destroyed);
        std::int32_t handle = u_Handles::put(probe);
        Signal holding, done;
        std::thread caller([&] {
            auto held = u_Handles::use<Probe>(handle, access);
            holding.give();
            done.await();
            held->work();
        });
        holding.await();
        u_Handles::deleteObject(handle);
        EXPECT_EQ(destroyed.load(), 0);
        EXPECT_FALSE(u_Handles::contains(handle));
        EXPECT_EQ(raised([&] { u_Handles::use<Probe>(handle, access); }), unknownText(handle));
        EXPECT_EQ(raised([&] { u_Handles::deleteObject(handle); }), unknownText(handle));
        done.give();
        caller.join();
        EXPECT_EQ(destroyed.load(), 1);
        EXPECT_EQ(u_Handles::count(), before);
    }
    EXPECT_EQ(Probe::destroyedWhileUsed.load(), 0);
}

// EXCLUSIVE calls on one object take turns; a SHARED call gets in while another call holds the object.
TEST_F(HandlesTest, ExclusiveCallsTakeTurnsSharedOnesDoNot)
{
    auto* probe = new Probe();
    std::int32_t handle = u_Handles::put(probe);
    Signal holding, done;
    std::atomic<bool> firstEnded{false};
    std::thread first([&] {
        auto held = u_Handles::use<Probe>(handle);
        holding.give();
        done.await();
        firstEnded = true;
    });
    holding.await();
    std::thread shared([&] { u_Handles::use<Probe>(handle, u_Handles::SHARED)->work(); });
    shared.join();
    EXPECT_FALSE(firstEnded.load());
    std::atomic<bool> secondSawFirstEnd{false};
    std::thread second([&] {
        auto held = u_Handles::use<Probe>(handle);
        secondSawFirstEnd = firstEnded.load();
    });
    done.give();
    first.join();
    second.join();
    EXPECT_TRUE(secondSawFirstEnd.load());
    u_Handles::deleteObject(handle);
}

// Deleting the handle of an object whose call blocks (a receive waiting for its peer) wakes that call
// first; the object goes when the call has returned.
TEST_F(HandlesTest, DeleteWakesTheCallThatHoldsTheObject)
{
    static std::mutex mutex;
    static std::condition_variable changed;
    static bool woken;
    woken = false;
    std::atomic<int> destroyed{0};
    std::int32_t handle = u_Handles::put(new Probe(&destroyed), [](u_Object*) {
        std::lock_guard<std::mutex> lock(mutex);
        woken = true;
        changed.notify_all();
    });
    Signal holding;
    std::thread blocked([&] {
        auto held = u_Handles::use<Probe>(handle, u_Handles::SHARED);
        holding.give();
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [] { return woken; });
    });
    holding.await();
    u_Handles::deleteObject(handle);
    blocked.join();
    EXPECT_EQ(destroyed.load(), 1);
}

// A call on an owned object holds its owner too; once the owner's handle is deleted the owned object's
// handle is refused, and both go when the call returns.
TEST_F(HandlesTest, OwnedObjectHoldsItsOwner)
{
    std::atomic<int> destroyed{0};
    auto* part = new Probe(&destroyed);
    auto* owner = new Probe(&destroyed, part);
    std::int32_t ownerHandle = u_Handles::put(owner);
    std::int32_t partHandle = u_Handles::putOwned(part, owner);
    Signal holding, done;
    std::thread caller([&] {
        auto held = u_Handles::use<Probe>(partHandle);
        holding.give();
        done.await();
        held->work();
    });
    holding.await();
    u_Handles::deleteObject(ownerHandle);
    EXPECT_EQ(destroyed.load(), 0);
    EXPECT_EQ(raised([&] { u_Handles::use<Probe>(partHandle); }), unknownText(partHandle));
    done.give();
    caller.join();
    EXPECT_EQ(destroyed.load(), 2);
    EXPECT_FALSE(u_Handles::contains(partHandle));
    EXPECT_EQ(Probe::destroyedWhileUsed.load(), 0);
}

// Asking for an owned part again after the owner's handle was deleted (while the asker still held the
// owner) is refused and keeps the part's owner link: uses of the part stay refused instead of outliving
// the owner. A part never handed out before is refused too.
TEST_F(HandlesTest, PartOfADeletedOwnerIsNeverHandedOutWithoutItsOwner)
{
    std::atomic<int> destroyed{0};
    auto* part = new Probe(&destroyed);
    auto* second = new u_Array();
    auto* owner = new Probe(&destroyed, part);
    std::int32_t ownerHandle = u_Handles::put(owner);
    std::int32_t partHandle = u_Handles::putOwned(part, owner);
    {
        auto asker = u_Handles::use<Probe>(ownerHandle, u_Handles::SHARED);
        u_Handles::deleteObject(ownerHandle);
        const std::string refusal = "invalid native object handle: its owner's handle was deleted";
        EXPECT_EQ(raised([&] { u_Handles::putOwned(part, asker.get()); }), refusal);
        EXPECT_EQ(raised([&] { u_Handles::putOwned(second, asker.get()); }), refusal);
        EXPECT_EQ(raised([&] { u_Handles::use<Probe>(partHandle); }), unknownText(partHandle));
        EXPECT_EQ(destroyed.load(), 0);
    }
    EXPECT_EQ(destroyed.load(), 2);
    EXPECT_FALSE(u_Handles::contains(partHandle));
    delete second;
}

// destroy: an owner's object without a handle goes at once; one a call holds through its handle loses the
// handle at once and goes when the call returns.
TEST_F(HandlesTest, DestroyWaitsForCallsHoldingTheObject)
{
    std::atomic<int> destroyed{0};
    u_Handles::destroy(new Probe(&destroyed));
    EXPECT_EQ(destroyed.load(), 1);
    u_Handles::destroy(nullptr);

    auto* entry = new Probe(&destroyed);
    std::int32_t handle = u_Handles::putOwned(entry, nullptr);
    {
        auto held = u_Handles::use<Probe>(handle);
        u_Handles::destroy(entry);
        EXPECT_FALSE(u_Handles::contains(handle));
        EXPECT_EQ(raised([&] { u_Handles::use<Probe>(handle); }), unknownText(handle));
        held->work();
        EXPECT_EQ(destroyed.load(), 1);
    }
    EXPECT_EQ(destroyed.load(), 2);
    EXPECT_EQ(Probe::destroyedWhileUsed.load(), 0);

    auto* unheld = new Probe(&destroyed);
    std::int32_t unheldHandle = u_Handles::putOwned(unheld, nullptr);
    u_Handles::destroy(unheld);
    EXPECT_EQ(destroyed.load(), 3);
    EXPECT_FALSE(u_Handles::contains(unheldHandle));
}

// remove hands the object to its caller only when no call holds it any more.
TEST_F(HandlesTest, RemoveWaitsForTheCall)
{
    auto* probe = new Probe();
    std::int32_t handle = u_Handles::put(probe);
    Signal holding, done;
    std::atomic<bool> callEnded{false};
    std::thread caller([&] {
        auto held = u_Handles::use<Probe>(handle);
        holding.give();
        done.await();
        held->work();
        callEnded = true;
    });
    holding.await();
    std::atomic<bool> sawCallEnd{false};
    std::thread remover([&] {
        u_Object* object = u_Handles::remove(handle);
        sawCallEnd = callEnded.load();
        EXPECT_EQ(object, probe);
        delete object;
    });
    done.give();
    caller.join();
    remover.join();
    EXPECT_TRUE(sawCallEnd.load());
    EXPECT_FALSE(u_Handles::contains(handle));
    EXPECT_EQ(Probe::destroyedWhileUsed.load(), 0);
}

// Several threads make, use, delete, remove and reuse handles of a shared pool in random orders for a
// while: every call either works on a live object or is refused with the registry's own texts, no object
// is destroyed while a call is inside it, and nothing is left behind.
TEST_F(HandlesTest, ThreadsMakeUseAndDeleteHandlesInRandomOrders)
{
    constexpr int kThreads = 6;
    constexpr int kPool = 8;
    const std::size_t before = u_Handles::count();
    const int aliveBefore = Probe::alive.load();
    std::atomic<std::int32_t> pool[kPool];
    for (auto& entry : pool)
        entry = u_Handles::put(new Probe());
    std::atomic<long> worked{0}, refused{0};
    std::atomic<int> unexpected{0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    auto run = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::int32_t stale = 0;
        while (std::chrono::steady_clock::now() < end) {
            std::atomic<std::int32_t>& entry = pool[random() % kPool];
            std::int32_t handle = entry.load();
            const bool shared = random() % 3 == 0;
            try {
                switch (random() % 6) {
                case 0: {  // new, dropping the handle it replaces
                    handle = entry.exchange(u_Handles::put(new Probe()));
                    u_Handles::deleteObject(handle);
                    stale = handle;
                    break;
                }
                case 1:
                    u_Handles::deleteObject(handle);
                    stale = handle;
                    break;
                case 2:
                    if (entry.compare_exchange_strong(handle, 0))
                        delete u_Handles::remove(handle);
                    break;
                case 3:  // reuse of a handle deleted before
                    handle = stale;
                    if (auto held = u_Handles::use<Probe>(handle))
                        ++unexpected;
                    break;
                default:
                    if (auto held = u_Handles::use<Probe>(handle, shared ? u_Handles::SHARED : u_Handles::EXCLUSIVE)) {
                        held->work();
                        ++worked;
                    }
                    break;
                }
            } catch (const u_Error& error) {
                if (error.getMessage() != unknownText(handle))
                    ++unexpected;
                ++refused;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(run, 1000u + static_cast<unsigned>(i));
    for (std::thread& thread : threads)
        thread.join();
    for (auto& entry : pool) {
        std::int32_t handle = entry.exchange(0);
        if (u_Handles::contains(handle))
            u_Handles::deleteObject(handle);
    }
    EXPECT_EQ(unexpected.load(), 0);
    EXPECT_GT(worked.load(), 0);
    EXPECT_GT(refused.load(), 0);
    EXPECT_EQ(Probe::destroyedWhileUsed.load(), 0);
    EXPECT_EQ(Probe::alive.load(), aliveBefore);
    EXPECT_EQ(u_Handles::count(), before);
}

}  // namespace
