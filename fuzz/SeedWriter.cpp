// Writes the seeds of the fuzz targets whose inputs the native libraries write themselves: object streams
// and object files, results records, settings, test cases, test-parameters files, connection traffic and
// the instrumentation server's replies. Usage: fuzz_seed_writer CORPUS-FOLDER (the folder holding one
// folder per target); each target's seeds/ folder gets its files, replacing those of the same name. A
// one-shot tool: what the records do not own themselves is left to the end of the process.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "JB.h"
#include "JBC.h"
#include "JBCallingSequence.h"
#include "JBException.h"
#include "JBTestCases.h"
#include "KVP.h"
#include "StoreSupport.h"
#include "u_Array.h"
#include "u_Buffer.h"
#include "u_Connection.h"
#include "u_HashTable.h"
#include "u_Meter.h"
#include "u_ObjectOutput.h"
#include "u_Streams.h"
#include "u_String.h"

namespace {

// Sample library objects are built in memory by small factory functions, written through
// u_ObjectOutput, and saved under paths that seedPath derives from this folder name. Three writer
// functions share those factories: one saves each sample as a stream and as files, one writes what
// the store reads from disk, and one lays out whole conversations in single streams. main must set
// this string and start the store before it calls them. Writing an object leaves it with the
// caller, so one sample can go to several seeds before it is deleted.
std::string corpus;

// Makes the folder as a side effect, so callers can open the returned path at once; a folder that
// already exists is left as it is. For example, "settings" and "kovra.jbc" give
// CORPUS-FOLDER/settings/seeds/kovra.jbc.
std::string seedPath(const std::string& target, const std::string& name)
{
    std::filesystem::path folder = std::filesystem::path(corpus) / target / "seeds";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// The bytes a writer puts into an object stream in memory.
std::string streamBytes(const std::function<void(u_ObjectOutput&)>& body)
{
    // Allocated here but not deleted here: it is handed to the output object, and the pointer is
    // kept only to fetch the bytes.
    auto* stream = new u_ByteArrayOutputStream();
    u_ObjectOutput out(stream);
    body(out);
    // The bytes are fetched before out is closed. The buffer returned belongs to this function,
    // which copies it by its size, so zero bytes inside the stream are kept, and then deletes it.
    u_Buffer* buffer = stream->toBuffer();
    std::string bytes(buffer->get(), static_cast<size_t>(buffer->size()));
    delete buffer;
    out.close();
    return bytes;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete on return. Binary mode keeps line-end bytes unchanged.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// An object file (magic, reserved word, size, zlib data) holding one object.
void writeObjectFile(const std::string& path, u_Object* object)
{
    u_ObjectOutput out(path.c_str(), false);
    out.writeObject(object);
    out.close();
}

JBStackTrace* trace(std::initializer_list<const char*> methods)
{
    auto* t = new JBStackTrace();
    int line = 10;
    for (const char* method : methods)
        t->add(new JBSrcInfo("C.java", line++, method, "(I)V", "(I)V"));
    return t;
}

// The count decides how rich the record is. 0 leaves only the header values and the "answer"
// entry, 1 adds a single finished iteration, and 2 or more also adds an exception and two
// test-case failures.
JB* record(const char* className, int iterations)
{
    auto* jb = new JB(className);
    jb->_isApplication = true;
    jb->mainArgs = u_String::unique("x y");
    jb->classpath = u_String::unique("lib/a.jar");
    jb->put("answer", new u_Integer(42));
    // The setters name no iteration, so they follow the addIteration they are meant for. With 3
    // iterations the exit statuses are CONTINUE, CONTINUE, DONE, only the first reports new
    // coverage, and the coverage figures run 1, 2, 3 beside a constant 4.
    for (int i = 1; i <= iterations; ++i) {
        jb->addIteration();
        jb->setExitStatus(i == iterations ? JB::EXIT_DONE : JB::EXIT_CONTINUE);
        jb->setNewCodeCovered(i == 1);
        jb->getArgs()->add(u_String::lookup("arg"));
        jb->setTotalCoverage(new JBCoverage("total", i, 4));
    }
    // Iterations are numbered from 1 here, and getIteration(2) needs the second one to exist.
    if (iterations >= 2) {
        jb->getIteration(2)->exceptionFound = new JBException("java.lang.Error", "boom", trace({"p.C.m", "p.C.main"}));
        jb->addJBETCFailure(new JBETCFailure("t1", "x > 0", trace({"p.C.check"})));
        // The null message and null trace put absent members into the stream, beside the filled-in
        // exception above.
        jb->addJBETCURE(new JBETCURE("t2", new JBException("java.lang.NullPointerException", nullptr, nullptr)));
    }
    return jb;
}

// The statement serves both as the input text and as the only element of the calling sequence.
// Without an outcome, tc->outcomes stays as the constructor left it.
JBTestCase* testCase(const char* methodKey, const char* statement, bool withOutcome)
{
    auto* tc = new JBTestCase();
    tc->method = u_String::unique("m");
    tc->methodKey = u_String::unique(methodKey);
    tc->input = u_String::unique(statement);
    auto* sequence = new JBCallingSequence();
    sequence->addElement(u_String::lookup(statement));
    tc->callingSequence = sequence;
    if (withOutcome) {
        auto* outcomes = new JBOutcomes();
        outcomes->put("r", new JBOutcome("r", "1"));
        outcomes->setExceptionFound(new JBException("java.lang.Error", "m", trace({"p.C.m"})));
        tc->outcomes = outcomes;
    }
    return tc;
}

JBTestCases* testCases()
{
    // One case with outcomes and one without, so that a single set covers both shapes.
    auto* set = new JBTestCases("p.C");
    set->put(testCase("m()", "c.m();", true));
    set->put(testCase("n(I)", "c.n(1);", false));
    return set;
}

u_Object* containers()
{
    // Mixes a text, a negative number and a nested table, so reading it back has to descend into a
    // container within a container.
    auto* array = new u_Array();
    array->add(u_String::lookup("first"));
    array->add(new u_Integer(-7));
    auto* table = new u_HashTable();
    table->put("key", u_String::lookup("value"));
    array->add(table);
    return array;
}

void writeStreamAndFileSeeds()
{
    // Factories rather than finished objects: each sample is made only when its turn comes in the
    // loop, and can be deleted before the next.
    struct Seed {
        const char* name;
        std::function<u_Object*()> make;
    } seeds[] = {
        {"record", [] { return record("a.B", 3); }}, {"settings", [] { return new JBC(); }},
        {"test-cases", [] { return testCases(); }},  {"meter", [] { return new u_Meter(3, 5); }},
        {"containers", [] { return containers(); }}, {"text", [] { return u_String::lookup("a text"); }},
    };
    for (const Seed& seed : seeds) {
        u_Object* object = seed.make();
        // The same object is written three times, each time through a new output. "record" yields
        // object_stream/seeds/record, then record.obj and record.raw under object_file/seeds; the
        // .raw file has the same form as the first, without the object file's header.
        writeBytes(seedPath("object_stream", seed.name),
                   streamBytes([&](u_ObjectOutput& out) { out.writeObject(object); }));
        writeObjectFile(seedPath("object_file", std::string(seed.name) + ".obj"), object);
        writeBytes(seedPath("object_file", std::string(seed.name) + ".raw"),
                   streamBytes([&](u_ObjectOutput& out) { out.writeObject(object); }));
        if (!object->is(U_CODE_STRING))  // interned texts are never released
            delete object;
    }
}

void writeStoreSeeds()
{
    // These counts reach the different shapes of record(): no iteration, one without failures, and
    // three with them. The files are kv0-0, kv0-1 and kv0-3.
    for (int iterations : {0, 1, 3}) {
        JB* jb = record("a.B", iterations);
        writeObjectFile(seedPath("results_record", "kv0-" + std::to_string(iterations)), jb);
        delete jb;
    }
    JBC* settings = new JBC();
    writeObjectFile(seedPath("settings", "kovra.jbc"), settings);
    delete settings;

    JBTestCases* set = testCases();
    set->write(seedPath("test_case_file", "cases.tc").c_str(), false);
    std::string container = seedPath("test_parameters", "params.kvp");
    // The next two calls work on this path one after the other, so a file left by an earlier run
    // is removed first; a missing file is no error.
    std::filesystem::remove(container);
    set->write(container.c_str(), true);
    // The length is passed because the data holds a zero byte: counting up to it would give 3
    // instead of 5.
    KVP::updateSrt(container.c_str(), new char[5]{'s', 'r', 't', '\0', '!'}, 5);
    std::string srtOnly = seedPath("test_parameters", "srt-only.kvp");
    std::filesystem::remove(srtOnly);
    // No test cases are written to this path first, so the update starts with no file there.
    KVP::updateSrt(srtOnly.c_str(), new char[3]{'a', 'b', 'c'}, 3);
    delete set;
}

void writeConnectionSeeds()
{
    JB* jb = record("c.D", 1);
    JBTestCases* set = testCases();
    // Lives on the stack and is written by address into two of the streams below, so it must not
    // be deleted.
    u_ConnectionRequest close(0);
    writeBytes(seedPath("connection_reply", "objects-then-close"), streamBytes([&](u_ObjectOutput& out) {
                   out.writeObject(jb);
                   out.writeObject(set);
                   out.writeObject(u_String::lookup("done"));
                   out.writeObject(&close);
               }));
    // The same record alone and with no closing request: the reader meets the end of the stream
    // right after one object.
    writeBytes(seedPath("connection_reply", "one-record"),
               streamBytes([&](u_ObjectOutput& out) { out.writeObject(jb); }));
    delete jb;
    delete set;

    // Plain arrays, which own no member: the second graph refers to a counter the first one made.
    auto* counter = new u_Integer(7);
    auto* table = new u_HashTable();
    table->put("k", new u_Integer(1));
    u_Array first;
    first.add(table);
    first.add(counter);
    u_Array second;
    second.add(counter);
    second.add(new u_Integer(2));
    // Both arrays go through one output, which is what lets the second refer back to the counter;
    // separate streams would each have to carry it whole.
    writeBytes(seedPath("connection_reply", "arrays-referring-back"), streamBytes([&](u_ObjectOutput& out) {
                   out.writeObject(&first);
                   out.writeObject(&second);
                   out.writeObject(&close);
               }));
    // The members are freed by hand, each once. The counter sits in both arrays but is deleted a
    // single time, so from the second array only element 1, the integer 2, is left to delete.
    table->deleteMembers();
    delete table;
    delete counter;
    delete second.at(1);

    // The server: the runtime port, an instrumented class, an error, "unchanged", then the shutdown reply.
    writeBytes(seedPath("agent_reply", "session"), streamBytes([](u_ObjectOutput& out) {
                   // The order of the writes is the protocol. A positive number announces that
                   // many bytes (10 and 4 here), -1 comes before an error text, and 0 stands with
                   // no data after it.
                   out.writeInt(40123);
                   out.writeInt(10);
                   // The count must match the number announced just before; it is given explicitly
                   // because the literal contains zero bytes.
                   out.writeBytes("\xCA\xFE\xBA\xBE\x00\x00\x00\x34\x00\x05", 10);
                   out.writeInt(-1);
                   out.writeCharp("cannot instrument p/Fuzz");
                   out.writeInt(0);
                   out.writeInt(4);
                   out.writeBytes("abcd", 4);
                   out.writeInt(0);
               }));
    // Ends straight after the port, so a reader that expects a reply meets the end of the stream.
    writeBytes(seedPath("agent_reply", "port-only"), streamBytes([](u_ObjectOutput& out) { out.writeInt(1235); }));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 1;
    }
    corpus = argv[1];
    // Comes before the first library object is made or written, as the fuzz targets do in their
    // own initializers.
    fuzzing::startStore();
    writeStreamAndFileSeeds();
    writeStoreSeeds();
    writeConnectionSeeds();
    return 0;
}
