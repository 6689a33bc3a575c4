// Tests of u_Array (growth, insertion, removal, refusal of bad indexes), u_CharpArray, u_IntArray,
// u_Observers, u_Integer and u_NullObject.
#include "u_Array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u_String.h"
#include "u_TestSupport.h"

namespace {

// SetUp starts the core before each test body, so the tests can use strings and assertions at
// once.
class ArrayTest : public testing::Test {
protected:
    void SetUp() override { qlatest::startCore(); }
};

// Records its own destruction and the subjects it was told about.
class Probe : public u_Object {
public:
    // The log is borrowed and must outlive the probe, whose destructor still writes to it.
    explicit Probe(std::vector<std::string>* log, const char* name) : _log(log), _name(name) { }
    ~Probe() override { _log->push_back(std::string("deleted ") + _name); }
    void update(u_Object* subject) override { _log->push_back(std::string(_name) + " saw " + subject->shows()); }

private:
    std::vector<std::string>* _log;
    const char* _name;
};

TEST_F(ArrayTest, GrowthDoublesTheCapacity)
{
    u_Array array;
    // Sized up front so that the elements never move: the array keeps their addresses.
    std::vector<u_Integer> numbers(41);
    std::vector<int> capacities;
    for (int i = 0; i < 41; ++i) {
        array.add(&numbers[i]);
        capacities.push_back(array.capacity());
    }
    // Entry i is the capacity after i + 1 additions: the 10th still fits in 10 slots, and the
    // 11th, 21st and 41st each find the array full and double it.
    EXPECT_EQ(capacities[9], 10);
    EXPECT_EQ(capacities[10], 20);
    EXPECT_EQ(capacities[20], 40);
    EXPECT_EQ(capacities[40], 80);
    for (int i = 0; i < 41; ++i)
        EXPECT_EQ(array.at(i), &numbers[i]);

    u_Array full;
    std::vector<u_Integer> members(11);
    // Members 1 to 10 fill the array exactly, so inserting member 0 at the front has to grow the
    // block and shift all ten.
    for (int i = 1; i <= 10; ++i)
        full.add(&members[i]);
    full.insert(0, &members[0]);
    EXPECT_EQ(full.capacity(), 20);
    ASSERT_EQ(full.size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(full.at(i), &members[i]);
    u_Array::test();
}

TEST_F(ArrayTest, MembersAreComparedByIdentity)
{
    u_Array array(true);
    EXPECT_TRUE(array.isSynchronised());
    EXPECT_EQ(array.lastElement(), nullptr);
    // sameValue equals one in value but has its own address, so contains must not find it.
    u_Integer one(1), sameValue(1), two(2);
    array.add(&one);
    array.add(&two);
    EXPECT_TRUE(array.contains(&one));
    EXPECT_FALSE(array.contains(&sameValue));
    EXPECT_EQ(array.lastElement(), &two);
    array.replaceMember(&two, &sameValue);
    EXPECT_EQ(array.at(1), &sameValue);
    array.remove(&one);
    ASSERT_EQ(array.size(), 1);
    EXPECT_EQ(array.at(0), &sameValue);
    array.remove(0);
    EXPECT_EQ(array.size(), 0);
    array.add(&one);
    array.removeAllElements();
    EXPECT_EQ(array.size(), 0);
    // Clearing keeps the block, so the capacity stays at 10.
    EXPECT_EQ(array.capacity(), 10);
}

TEST_F(ArrayTest, BadIndexesAndNonMembersAreRefused)
{
    // Outside the VM the assertion prints and returns; the array then refuses instead of reading.
    testing::internal::CaptureStderr();
    u_Array array;
    u_Integer one(1), stranger(2);
    array.add(&one);
    // With one member, index 1 is just past the end. Insertion at 1 would be allowed, so the
    // refused insert below uses 3.
    EXPECT_EQ(array.at(1), nullptr);
    EXPECT_EQ(array.at(-1), nullptr);
    array.set(5, &one);
    array.insert(3, &one);
    array.remove(7);
    array.remove(&stranger);
    array.replaceMember(&stranger, &one);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(array.size(), 1);
    EXPECT_EQ(array.at(0), &one);
    // The message quotes the failed condition. The first text comes from the index checks, the
    // second from remove and replaceMember when the stranger's lookup gives -1.
    EXPECT_NE(err.find("--> ASSERT (index >= 0 && index < _count) at ["), std::string::npos) << err;
    EXPECT_NE(err.find("--> ASSERT (index >= 0) at ["), std::string::npos) << err;
}

TEST_F(ArrayTest, DeleteMembersSparesStrings)
{
    std::vector<std::string> log;
    u_Array array;
    array.add(u_String::lookup("kept"));
    array.add(new Probe(&log, "probe"));
    array.add(nullptr);
    array.deleteMembers();
    EXPECT_EQ(log, std::vector<std::string>{"deleted probe"});
    // Deletion leaves all three slots counted, the second still holding the dead probe's address,
    // so the array is cleared next.
    EXPECT_EQ(array.size(), 3);
    array.removeAllElements();
}

TEST_F(ArrayTest, SortEnumerateCopyAndShow)
{
    std::vector<u_Integer> numbers = {u_Integer(5), u_Integer(1), u_Integer(4), u_Integer(2), u_Integer(3)};
    u_Array array;
    for (u_Integer& n : numbers)
        array.add(&n);
    // The callback returns true when a is the greater, and this yields ascending order: 1, 2, 3,
    // 4, 5.
    array.sort([](void* a, void* b) {
        return static_cast<u_Integer*>(a)->intValue() > static_cast<u_Integer*>(b)->intValue();
    });
    // Starting at index 1 skips the smallest number, hence "2345".
    u_Enumeration* e = array.elementsFrom(1);
    std::string seen;
    while (e->hasMoreElements())
        seen += std::to_string(static_cast<u_Integer*>(e->nextElement())->intValue());
    delete e;
    EXPECT_EQ(seen, "2345");
    u_Array* copy = u_Array::copy(&array);
    EXPECT_EQ(copy->size(), 5);
    EXPECT_FALSE(copy->isSynchronised());
    // Adding the same five again keeps the duplicates, giving 10 members.
    copy->addArray(&array);
    EXPECT_EQ(copy->size(), 10);
    delete copy;

    u_Array small;
    small.add(u_String::lookup("s"));
    small.add(nullptr);
    testing::internal::CaptureStdout();
    small.show();
    std::string out = testing::internal::GetCapturedStdout();
    // The printed address varies from run to run, so the check starts at the " (" after it and
    // compares five characters.
    EXPECT_EQ(out.substr(out.find(" ("), 5), " (s)\n");
    // A null member prints as address 0 with the text (*0).
    EXPECT_NE(out.find(" 1: 0x0 ((*0))\n"), std::string::npos) << out;
}

TEST_F(ArrayTest, IntAndTextLists)
{
    u_IntArray ints;
    EXPECT_EQ(ints.capacity(), 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ints.add(i * 3), i * 3);
    EXPECT_EQ(ints.capacity(), 50);
    // The 51st value finds the 50 slots full and doubles them; the value at index 49 is still 49 *
    // 3 = 147.
    EXPECT_EQ(ints.add(-7), -7);
    EXPECT_EQ(ints.capacity(), 100);
    EXPECT_EQ(ints.at(50), -7);
    EXPECT_EQ(ints.at(49), 147);

    u_CharpArray texts;
    char text[] = "mutable";
    texts.add(text);
    texts.add(nullptr);
    // Changing the caller's buffer after add must not reach the list, which holds its own copy.
    text[0] = 'M';
    EXPECT_STREQ(texts.at(0), "mutable");
    EXPECT_EQ(texts.at(1), nullptr);
    // Together with the two texts above this makes 62, past the initial 50 slots, so the list has
    // to grow on the way.
    for (int i = 0; i < 60; ++i)
        texts.add("x");
    EXPECT_EQ(texts.size(), 62);
    char** block = texts.toArray();
    // Equal pointers show that the block shares the list's texts, so only the block itself is
    // freed.
    EXPECT_EQ(block[0], texts.at(0));
    std::free(block);
}

TEST_F(ArrayTest, ObserversIntegersAndNullObjects)
{
    // Declared before the probes, so it is destroyed after them and can still take their last
    // entries.
    std::vector<std::string> log;
    Probe first(&log, "first"), second(&log, "second");
    u_Observers observers;
    observers.add(&first);
    observers.add(&second);
    u_Integer subject(5);
    observers.update(&subject);
    // The observers are told in the order they were added, each receiving the subject itself.
    EXPECT_EQ(log, (std::vector<std::string>{"first saw Integer (5)", "second saw Integer (5)"}));

    u_Integer n;
    n.inc();
    EXPECT_EQ(n.intValue(), 1);
    EXPECT_STREQ(u_NullObject().shows(), "(u_NullObject)");
    EXPECT_EQ(u_Integer(3).code(), 0x6c);
    EXPECT_STREQ(u_IntArray().name(), "u_IntArray");
    log.clear();
}

}  // namespace
