// The object stream: the exact bytes of primitives and object records, shared and self-referencing
// objects, unknown class codes, error texts, and a table of corrupt streams that must fail cleanly.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "SharedObject.h"
#include "u_Array.h"
#include "u_Buffer.h"
#include "u_Error.h"
#include "u_Meter.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Streams.h"
#include "u_String.h"
#include "FullDevice.h"
#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

// The classes these tests read back; the results store installs the real factory.
u_Object* testFactory(int code)
{
    // Each case passes a null u_NewInstance pointer to pick the blank constructor, and the reader
    // then fills the object from the record body. A null answer makes readObject raise "tried to
    // read object of code N". Strings have no case because the reader makes them without a
    // factory.
    switch (code) {
    case U_CODE_INTEGER: return new u_Integer(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_ARRAY: return new u_Array(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_INT_ARRAY: return new u_IntArray(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_METER: return new u_Meter(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_MSG_TEST_METHOD: return new MsgTestMethod(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_MSG_RUN_RESULTS: return new MsgRunResults(static_cast<u_NewInstance*>(nullptr));
    default: return nullptr;
    }
}

class ObjectStream : public ::testing::Test {
protected:
    // The factory hook is static and so shared by the whole process. TearDown clears it again so
    // that no later test depends on this one having run.
    void SetUp() override { u_Object::set_make(testFactory); }
    void TearDown() override { u_Object::set_make(nullptr); }

    // Writes with body into memory and returns the bytes.
    static std::string written(const std::function<void(u_ObjectOutput&)>& body)
    {
        // The writer adopts the stream, so nothing here deletes it. The bytes have to be copied
        // out while the writer is still alive; toBuffer() hands back a buffer that the unique_ptr
        // frees.
        auto* stream = new u_ByteArrayOutputStream();
        u_ObjectOutput out(static_cast<u_OutputStream*>(stream));
        body(out);
        std::unique_ptr<u_Buffer> buffer(stream->toBuffer());
        // The size is passed explicitly because the data is full of zero bytes, and a string built
        // from the pointer alone would stop at the first one.
        return std::string(buffer->get(), static_cast<size_t>(buffer->size()));
    }

    static std::unique_ptr<u_ObjectInput> reader(const std::string& bytes)
    {
        // The extra zeroed byte keeps the allocation valid for empty input and leaves a terminator
        // behind the data. The buffer is told only bytes.size(), so the extra byte is not part of
        // the stream.
        char* copy = new char[bytes.size() + 1]();
        memcpy(copy, bytes.data(), bytes.size());
        auto* stream = new u_ByteArrayInputStream(new u_Buffer(copy, static_cast<int>(bytes.size())));
        return std::make_unique<u_ObjectInput>(static_cast<u_InputStream*>(stream));
    }
};

// Destroys, when it goes, everything a reader made while it watched: the objects of a read that failed
// are never handed back, and the classes read here own none of their members.
class MadeObjects : public u_ReadObserver {
public:
    ~MadeObjects() override
    {
        for (u_Object* object : made_)
            delete object;
    }
    // An object is noted when its body begins, so it is already in the list if reading that body
    // then fails. A test that uses this observer must not delete the objects itself, or they would
    // be freed twice.
    void bodyBegins(u_Object* object) override { made_.push_back(object); }
    void bodyEnds(u_Object*) override { }

private:
    std::vector<u_Object*> made_;
};

// Builds binary text from plain ints, so that values such as 0xff need no cast at the call and
// zero bytes are kept. Only the low eight bits of each value survive.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text.push_back(static_cast<char>(v));
    return text;
}

TEST_F(ObjectStream, PrimitiveEncodings)
{
    std::string data = written([](u_ObjectOutput& out) {
        out.writeInt(1);
        out.writeCharp(nullptr);
        out.writeCharp("");
        out.writeCharp("ab");
        out.writeLong(1);
        out.writeBool(true);
        out.writeU2(0x0102);
        // Only the low byte is written: 0x1ff becomes 0xff. Reading it back gives 255 and not -1,
        // so readByte does not extend the sign.
        out.writeByte(0x1ff);
        out.writeFloat(1.0f);
        out.writeDouble(-2.0);
        out.writePointer(0xdeadbeef);
        out.writeObject(nullptr);
    });
    // Null text is the length -1 alone (four 0xff), while empty text is the length 0. 0x0102 is
    // stored as 2, 1. The float 1.0 is 0x3f800000 and so ends in 0x80, 0x3f; the double -2.0 has
    // only its top byte set, 0xc0. A null object is the identity word 0 with no record behind it.
    EXPECT_EQ(data, bytes({1,   0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0,    0,    0,    0,    2,    0, 0, 0,    'a',
                           'b', 1, 0, 0, 0,    0,    0,    0,    0,    1,    2,    1,    0xff, 0, 0, 0x80, 0x3f,
                           0,   0, 0, 0, 0,    0,    0,    0xc0, 0xef, 0xbe, 0xad, 0xde, 0,    0, 0, 0}));
    auto in = reader(data);
    EXPECT_EQ(in->readInt(), 1);
    EXPECT_EQ(in->readCharp(), nullptr);
    // This compares pointers, not characters: text read from a stream must come back interned, the
    // very pointer that u_String::unique gives.
    EXPECT_EQ(in->readCharp(), u_String::unique(""));
    EXPECT_EQ(in->readCharp(), u_String::unique("ab"));
    EXPECT_EQ(in->readLong(), 1);
    EXPECT_TRUE(in->readBool());
    EXPECT_EQ(in->readU2(), 0x0102);
    EXPECT_EQ(in->readByte(), 0xff);
    EXPECT_EQ(in->readFloat(), 1.0f);
    EXPECT_EQ(in->readDouble(), -2.0);
    EXPECT_EQ(in->readPointer(), 0xdeadbeefu);
    EXPECT_EQ(in->readObject(), nullptr);
    EXPECT_FALSE(in->error());
    // The stream is used up exactly here, so this read is the first to fail and returns 0. A
    // memory stream that runs out reports "corrupted file" and leaves eof() false, whereas the
    // FILE reader in ErrorTextsOfFileAndPathWriter reports "EOF".
    EXPECT_EQ(in->readInt(), 0);
    EXPECT_TRUE(in->error());
    EXPECT_FALSE(in->eof());
    EXPECT_STREQ(in->strerror(), "corrupted file");
}

TEST_F(ObjectStream, SharedObjectIsWrittenOnceThenByIdentity)
{
    u_Integer five(5);
    std::string data = written([&](u_ObjectOutput& out) {
        out.writeObject(&five);
        out.writeObject(&five);
    });
    // The first 13 bytes are the full record: identity 1, class code 0x6c, a version byte of 0 and
    // the value 5. The second write adds only the four bytes of identity 1, for 17 in all.
    EXPECT_EQ(data, bytes({1, 0, 0, 0, 0x6c, 0, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0}));
    auto in = reader(data);
    u_Object* first = in->readObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->code(), U_CODE_INTEGER);
    EXPECT_EQ(static_cast<u_Integer*>(first)->intValue(), 5);
    // The bare identity must resolve to the same object and not to an equal copy, which is also
    // why there is just one delete.
    EXPECT_EQ(in->readObject(), first);
    delete first;
}

// A destroyed object leaves the writer's table: a new object that lands at its address is written whole
// under a new identity, not as the old one's identity alone.
TEST_F(ObjectStream, AnObjectAtAFreedAddressIsWrittenWhole)
{
    // Raw aligned storage guarantees that both integers live at the same address, which two heap
    // allocations could not promise.
    alignas(u_Integer) unsigned char storage[sizeof(u_Integer)];
    std::string data = written([&](u_ObjectOutput& out) {
        // The global placement form is named explicitly because u_Object has its own operator new,
        // which an unqualified new would look up first.
        auto* first = ::new (storage) u_Integer(5);
        out.writeObject(first);
        // Running the destructor by hand ends the object without releasing the storage. It is this
        // step that takes the address out of the writer's table; without it the second object
        // would be written as identity 1 alone.
        first->~u_Integer();
        auto* second = ::new (storage) u_Integer(6);
        out.writeObject(second);
        out.writeObject(second);
        second->~u_Integer();
    });
    // The second object gets identity 2, so identities are not reused after a destruction. Its
    // repeat is again the identity word only, which shows that the new object did enter the table.
    EXPECT_EQ(data, bytes({1, 0, 0, 0, 0x6c, 0, 0, 0, 0, 5, 0, 0, 0,  //
                           2, 0, 0, 0, 0x6c, 0, 0, 0, 0, 6, 0, 0, 0,  //
                           2, 0, 0, 0}));
}

// A reader hands out no destroyed object: a later reference to one fails the read with the reason (its
// body does not follow), while references to the objects still alive resolve as before.
TEST_F(ObjectStream, AReferenceToADeletedObjectFailsTheRead)
{
    u_Integer five(5), six(6);
    // The stream holds two full records, identity 1 for five and 2 for six, followed by the bare
    // words 2 and 1. The order matters: the live reference is read before the dead one, since a
    // failed reader returns nothing more.
    std::string data = written([&](u_ObjectOutput& out) {
        out.writeObject(&five);
        out.writeObject(&six);
        out.writeObject(&six);
        out.writeObject(&five);
    });
    auto in = reader(data);
    u_Object* first = in->readObject();
    u_Object* second = in->readObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(in->objectsKnown(), 2u);
    delete first;
    // Deleting the object is enough for the reader to forget it; the test makes no call on the
    // reader between the two counts.
    EXPECT_EQ(in->objectsKnown(), 1u);
    EXPECT_EQ(in->readObject(), second);
    EXPECT_EQ(in->readObject(), nullptr);
    EXPECT_TRUE(in->error());
    EXPECT_STREQ(in->getErrorMessage(), "readObject: the object of identity 1 was deleted after it was read");
    delete second;
}

TEST_F(ObjectStream, SelfReferencingArrayReadsBackSo)
{
    u_Array array;
    // The array is its own first member, so inside its body the stream holds just its identity
    // word, 1. The reader must therefore enter the array in its table before it reads the members,
    // or this reference would resolve to nothing.
    array.add(&array);
    array.add(u_String::lookup("member"));
    std::string data = written([&](u_ObjectOutput& out) { out.writeObject(&array); });
    auto in = reader(data);
    auto* back = static_cast<u_Array*>(in->readObject());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->size(), 2);
    EXPECT_EQ(back->at(0), back);
    EXPECT_EQ(back->at(1), u_String::lookup("member"));
    EXPECT_FALSE(in->error());
    // Deleting the array does not touch its members. If it did, this one would delete itself a
    // second time through member 0.
    delete back;
}

TEST_F(ObjectStream, StringsReadWithoutFactory)
{
    std::string data = written([](u_ObjectOutput& out) { out.writeObject(u_String::lookup("text")); });
    // Removes the factory that SetUp installed, so the read can succeed only if strings are made
    // without it. The pointer comparison below also shows that the shared string object comes back
    // and not a new one.
    u_Object::set_make(nullptr);
    auto in = reader(data);
    EXPECT_EQ(in->readObject(), u_String::lookup("text"));
}

TEST_F(ObjectStream, UnknownCodeRaises)
{
    // A complete record header with identity 1, code 200 and version 0. The factory answers null
    // for 200, and that raises a u_Error instead of just marking the reader as failed.
    auto in = reader(bytes({1, 0, 0, 0, 200, 0, 0, 0, 0}));
    try {
        in->readObject();
        FAIL() << "nothing raised";
    } catch (const u_Error& error) {
        EXPECT_STREQ(error.getMessage(), "tried to read object of code 200");
    }
}

TEST_F(ObjectStream, MessagesAndMeterRoundTrip)
{
    MsgTestMethod method(u_String::unique("testOne"));
    MsgRunResults results(true);
    // Both increases land in the last counter, whose limit is 3, so value(2) is 2 when read back.
    // The middle limit of 0 goes with an expected total size of 0.
    int limits[] = {2, 0, 3};
    u_Meter meter(3, limits);
    meter.increase();
    meter.increase();
    std::string data = written([&](u_ObjectOutput& out) {
        out.writeObject(&method);
        out.writeObject(&results);
        out.writeObject(&meter);
    });
    auto in = reader(data);
    std::unique_ptr<MsgTestMethod> m(static_cast<MsgTestMethod*>(in->readObject()));
    std::unique_ptr<MsgRunResults> r(static_cast<MsgRunResults*>(in->readObject()));
    std::unique_ptr<u_Meter> back(static_cast<u_Meter*>(in->readObject()));
    ASSERT_TRUE(m && r && back);
    EXPECT_EQ(m->getName(), u_String::unique("testOne"));
    EXPECT_TRUE(r->didSomethingNew());
    EXPECT_EQ(back->numCounters(), 3);
    EXPECT_EQ(back->totalSize(), 0);
    EXPECT_EQ(back->value(2), 2);
    EXPECT_EQ(back->limit(0), 2);
    EXPECT_EQ(m->javaClassname(), u_String::unique("COM/velmoria/util/MsgTestMethod"));
    EXPECT_STREQ(r->javaClassname(), "COM/velmoria/util/MsgRunResults");
}

TEST_F(ObjectStream, ObjectArrays)
{
    u_Integer a(1), b(2);
    u_Object* items[] = {&a, nullptr, &b};
    std::string data = written([&](u_ObjectOutput& out) {
        // The count 3 is written first, and the null in the middle takes just a zero identity
        // word. The two calls after it write no count, so the reader has to pass the same n as the
        // writer did.
        out.writeObjectArray0(items, 3);
        out.writeObjectArray(nullptr, 3);
        out.writeObjectArray(items, 1);
    });
    auto in = reader(data);
    int32_t n = -1;
    // The unique_ptr frees only the array of pointers. The objects in it belong to the test and
    // are deleted one by one at the end.
    std::unique_ptr<u_Object*[]> first(in->readObjectArray0(n));
    ASSERT_EQ(n, 3);
    EXPECT_EQ(static_cast<u_Integer*>(first[0])->intValue(), 1);
    EXPECT_EQ(first[1], nullptr);
    EXPECT_EQ(in->readObjectArray(3), nullptr);
    std::unique_ptr<u_Object*[]> third(in->readObjectArray(1));
    ASSERT_NE(third, nullptr);
    // Identities span the whole stream, so the third array refers to the integer that the first
    // one already wrote. Deleting it through both arrays would free it twice.
    EXPECT_EQ(third[0], first[0]);
    delete first[0];
    delete first[2];
}

// Corrupt input: each row must leave the reader failed (or raise a u_Error) without a crash, an
// out-of-bounds read or a huge allocation; AddressSanitizer watches.
TEST_F(ObjectStream, CorruptStreamsFailCleanly)
{
    // A row's raised value selects one of three outcomes. Null means that the reader fails without
    // an exception, a text means a u_Error with exactly that text, and "(none)" leaves both
    // unchecked, so that only the expectation inside the row's own lambda counts.
    struct Row {
        const char* name;
        std::string data;
        std::function<void(u_ObjectInput&)> read;
        const char* raised;  // the u_Error text, or null when the reader must just fail
    } rows[] = {
        {"text longer than stream", bytes({0x10, 0, 0, 0, 'a'}), [](u_ObjectInput& in) { in.readCharp(); }, nullptr},
        {"negative text length", bytes({0xfe, 0xff, 0xff, 0xff}), [](u_ObjectInput& in) { in.readCharp0(); }, nullptr},
        {"huge text length", bytes({0xff, 0xff, 0xff, 0x7f}), [](u_ObjectInput& in) { in.readCharp(); }, nullptr},
        {"array count beyond stream", bytes({0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0}),
         [](u_ObjectInput& in) {
             int32_t n;
             delete[] in.readObjectArray0(n);
         },
         nullptr},
        {"negative array count", bytes({0xff, 0xff, 0xff, 0xff}),
         [](u_ObjectInput& in) {
             int32_t n;
             delete[] in.readObjectArray0(n);
         },
         nullptr},
        {"memory beyond stream", bytes({1, 2}),
         [](u_ObjectInput& in) { delete[] static_cast<char*>(in.readMemory(1 << 30)); }, nullptr},
        {"record cut after identity", bytes({1, 0, 0, 0, 0x6c}), [](u_ObjectInput& in) { in.readObject(); }, nullptr},
        {"integer record without body", bytes({1, 0, 0, 0, 0x6c, 0, 0, 0, 0}),
         [](u_ObjectInput& in) { in.readObject(); }, nullptr},
        {"array of huge capacity",
         bytes({1, 0, 0, 0, 0x67, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 2, 0, 0, 0}),
         [](u_ObjectInput& in) { in.readObject(); }, nullptr},
        {"meter with huge count", bytes({1, 0, 0, 0, 0x71, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 0, 0, 0, 0}),
         [](u_ObjectInput& in) { in.readObject(); }, nullptr},
        {"string record with null text", bytes({1, 0, 0, 0, 0x23, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}),
         [](u_ObjectInput& in) { EXPECT_EQ(in.readObject(), nullptr); }, "(none)"},
        {"versioned record of an unversioned class", bytes({1, 0, 0, 0, 0x6c, 0, 0, 0, 3, 5, 0, 0, 0}),
         [](u_ObjectInput& in) { EXPECT_EQ(in.readObject(), nullptr); }, nullptr},
        {"unknown code", bytes({7, 0, 0, 0, 0x99, 0, 0, 0, 0}), [](u_ObjectInput& in) { in.readObject(); },
         "tried to read object of code 153"},
    };
    for (const Row& row : rows) {
        // Declared before the reader so that it is destroyed after it: the reader goes first,
        // while its observer still exists, and then the objects it made are deleted.
        MadeObjects made;
        auto in = reader(row.data);
        in->setObserver(&made);
        std::string raised;
        try {
            row.read(*in);
        } catch (const u_Error& error) {
            raised = error.getMessage();
        }
        if (row.raised == nullptr) {
            EXPECT_TRUE(in->error()) << row.name;
            // A row without a raised text must end with nothing caught: the bad input has to be
            // reported through error() and not by an exception.
            EXPECT_EQ(raised, "") << row.name;
        } else if (strcmp(row.raised, "(none)") != 0) {
            EXPECT_EQ(raised, row.raised) << row.name;
        }
        // Once failed, every read is a harmless no-op.
        if (in->error()) {
            EXPECT_EQ(in->readInt(), 0) << row.name;
            EXPECT_EQ(in->readObject(), nullptr) << row.name;
        }
    }
}

// Gives the little-endian bytes of v, lowest first: word(1u << 24) is 0, 0, 0, 1. Negative values
// are passed as uint32_t, so that the shifts work on the unsigned bit pattern.
std::string word(uint32_t v) { return bytes({int(v & 0xff), int(v >> 8 & 0xff), int(v >> 16 & 0xff), int(v >> 24)}); }

// An array record states its capacity and count before its members; neither may ask for more than the
// rest of the stream could fill, or a 21-byte record could make the reader allocate 128 MiB.
TEST_F(ObjectStream, ArraySizesAreCheckedAgainstTheStream)
{
    // Nine bytes of record header (identity 1, code, version 0) and three body words make the 21
    // bytes named above. An array body has a word before its capacity, which an int array body
    // does not have.
    auto arrayHeader = [](uint32_t capacity, uint32_t count) {
        return bytes({1, 0, 0, 0, 0x67, 0, 0, 0, 0}) + word(0) + word(capacity) + word(count);
    };
    auto intArrayHeader = [](uint32_t capacity, uint32_t count) {
        return bytes({1, 0, 0, 0, 0x78, 0, 0, 0, 0}) + word(capacity) + word(count);
    };
    // A 13-byte integer record. It has identity 2 because the array around it already holds
    // identity 1.
    const std::string integer = bytes({2, 0, 0, 0, 0x6c, 0, 0, 0, 0, 5, 0, 0, 0});
    // The limit is not simply the number of bytes left: a capacity of 1024 with nothing behind it
    // is accepted, while 2^24 is refused in the same place. Counts are stricter: an int array that
    // counts 3 elements needs 12 bytes, and its row supplies 8.
    struct Row {
        const char* name;
        std::string data;
        int capacity;  // the capacity read back, or -1 when the reader must fail
    } rows[] = {
        {"array asking for 2^24 slots", arrayHeader(1u << 24, 0), -1},
        {"int array asking for 2^24 slots", intArrayHeader(1u << 24, 0) + word(0) + word(0), -1},
        {"array counting more members than follow", arrayHeader(10, 1000) + integer, -1},
        {"int array counting more elements than follow", intArrayHeader(50, 3) + word(7) + word(9), -1},
        {"array of capacity 20 holding an integer", arrayHeader(20, 1) + integer, 20},
        {"int array of capacity 50 holding 7 and 9", intArrayHeader(50, 2) + word(7) + word(9), 50},
        {"emptied array keeping a capacity of 1024", arrayHeader(1024, 0), 1024},
        {"int array of twice its count", intArrayHeader(4000, 2000) + std::string(8000, '\0'), 4000},
    };
    for (const Row& row : rows) {
        MadeObjects made;
        auto in = reader(row.data);
        in->setObserver(&made);
        // The object is not deleted here, even when the read succeeds, because the observer has
        // recorded it and will delete it.
        u_Object* object = in->readObject();
        if (row.capacity < 0) {
            EXPECT_EQ(object, nullptr) << row.name;
            EXPECT_TRUE(in->error()) << row.name;
            EXPECT_STREQ(in->strerror(), "corrupted file") << row.name;
            continue;
        }
        ASSERT_NE(object, nullptr) << row.name;
        EXPECT_FALSE(in->error()) << row.name;
        if (object->code() == U_CODE_ARRAY)
            EXPECT_EQ(static_cast<u_Array*>(object)->capacity(), row.capacity) << row.name;
        else
            EXPECT_EQ(static_cast<u_IntArray*>(object)->capacity(), row.capacity) << row.name;
    }
}

// A meter read from a stream may hold any limit; the lowest int must not overflow its arithmetic.
TEST_F(ObjectStream, MeterWithTheLowestLimitAnswers)
{
    // The reproducer's first byte chose the reader in the fuzzing harness that found it; the stream follows.
    auto in = reader(qlatest::readFile(BM_SOURCE_DIR "/util/src/testdata/meter-limit-int-min.obj").substr(1));
    std::unique_ptr<u_Meter> meter(static_cast<u_Meter*>(in->readObject()));
    ASSERT_NE(meter, nullptr);
    ASSERT_EQ(meter->numCounters(), 1);
    EXPECT_EQ(meter->limit(0), INT_MIN);
    EXPECT_FALSE(meter->atLastValue());
    meter->increase();
    EXPECT_EQ(meter->wraps(), 1);
    EXPECT_TRUE(meter->done());

    // Meter records of one counter at the extremes of int: each step and answer stays defined.
    struct Row {
        // A meter is at its last value when the value is one below the limit, as with limit -1 and
        // value -2. For a limit of INT_MIN no such int exists: arithmetic that wraps would turn
        // limit - 1 into INT_MAX and wrongly answer true in the first row. A wrap count of INT_MAX
        // leaves no room for another wrap.
        int limit, value, wraps;
        bool last;
    } rows[] = {
        {INT_MIN, INT_MAX, 0, false}, {INT_MAX, INT_MAX - 1, INT_MAX, true}, {-1, -2, 0, true},
        {0, -1, INT_MAX, true},       {INT_MIN, INT_MIN, INT_MIN, false},
    };
    for (const Row& row : rows) {
        std::string data = bytes({1, 0, 0, 0, 0x71, 0, 0, 0, 0}) + word(1) + word(uint32_t(row.wraps)) +
                           word(uint32_t(row.limit)) + word(uint32_t(row.limit)) + word(uint32_t(row.value));
        auto streamed = reader(data);
        std::unique_ptr<u_Meter> m(static_cast<u_Meter*>(streamed->readObject()));
        ASSERT_NE(m, nullptr) << row.limit;
        EXPECT_EQ(m->atLastValue(), row.last) << row.limit;
        // The results of these calls are not compared. They run so that an overflow at these
        // extremes can show up when undefined behaviour is being watched for.
        m->increase();
        (void)m->currentSize();
        (void)m->progress();
    }
}

TEST_F(ObjectStream, DeeplyNestedArraysAreRefused)
{
    std::string data;
    // Each round adds a 21-byte array record of capacity 1 and count 1, whose single member is the
    // record of the next round. Identity i is spelled out in four bytes, as 5000 gives 0x88, 0x13,
    // 0, 0.
    for (int i = 1; i <= 5000; ++i) {
        for (int k = 0; k < 4; ++k)
            data.push_back(static_cast<char>(i >> (8 * k)));
        data += bytes({0x67, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    }
    MadeObjects made;
    auto in = reader(data);
    in->setObserver(&made);
    EXPECT_EQ(in->readObject(), nullptr);
    EXPECT_TRUE(in->error());
    // The text matters here: the innermost array promises a member that never comes, so the read
    // would fail even without a depth limit, but for another reason.
    EXPECT_STREQ(in->getErrorMessage(), "object graph too deep");
}

TEST_F(ObjectStream, ErrorTextsOfFileAndPathWriter)
{
    bmtest::TempDir dir;
    std::string path = dir / "ints";
    FILE* file = fopen(path.c_str(), "wb");
    {
        // The inner scope ends the writer before the file is opened again. Its destructor closes
        // the file, which brings the buffered bytes to disk.
        u_ObjectOutput out(file);
        out.writeInt(7);
    }
    FILE* back = fopen(path.c_str(), "rb");
    u_ObjectInput in(back);
    EXPECT_EQ(in.readInt(), 7);
    EXPECT_EQ(in.readInt(), 0);
    EXPECT_TRUE(in.eof());
    EXPECT_STREQ(in.strerror(), "EOF");
    in.clearErr();
    EXPECT_FALSE(in.error());

    // A path writer stores nothing until closed; a failed one raises from close and leaves the file.
    std::string target = dir / "kept";
    // The target starts with old contents, so that reading 1 back below proves the file was
    // replaced and not merely created.
    FILE* keep = fopen(target.c_str(), "wb");
    fputs("old", keep);
    fclose(keep);
    auto* failing = new u_ObjectOutput(target.c_str(), false);
    failing->writeInt(1);
    delete failing;  // healthy: stores the object file
    std::unique_ptr<u_ObjectInput> stored(u_ObjectInput::make(target.c_str(), false));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->readInt(), 1);

    // A path that cannot be opened is handled in two ways: the constructor gives a reader that is
    // already unusable and returns 0, while make() returns null.
    u_ObjectInput missing((dir / "missing").c_str());
    EXPECT_EQ(missing.readInt(), 0);
    EXPECT_TRUE(missing.error());
    EXPECT_EQ(u_ObjectInput::make((dir / "missing").c_str(), false), nullptr);
}

// A file writer whose writes fail (the full device) is failed, and its close raises with the system's text.
TEST_F(ObjectStream, FileWriterOnTheFullDeviceRaisesAtClose)
{
    BM_REQUIRE_FULL_DEVICE();
    auto* fullDisk = new u_ObjectOutput(fopen(bmtest::FULL_DEVICE, "wb"));
    // The data is far larger than a usual stdio buffer, so the device refuses it during the write.
    // A few bytes could sit in the buffer, and error() would still be false at the next check.
    std::string big(100000, 'x');
    fullDisk->writeBytes(big.data(), static_cast<int>(big.size()));
    EXPECT_TRUE(fullDisk->error());
    try {
        fullDisk->close();
        ADD_FAILURE() << "close of a failed writer raised nothing";
    } catch (const u_Error& error) {
        EXPECT_EQ(std::string(error.getMessage()), std::string("u_ObjectOutput: ") + strerror(ENOSPC) + "\n");
    }
    // The destructor must not raise the failure a second time; close() has already reported it,
    // and a second close does nothing.
    delete fullDisk;
}

}  // namespace
