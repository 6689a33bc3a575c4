// Fuzz target of the class-file reader: the input is one class file, read as the class path reads a
// file or an archive entry, then every constant, member and attribute the reader kept is printed.
// A class file that ends inside its constant pool ends the analyser on purpose (one line, exit status 1),
// so such inputs are passed over here: only the bytes after the pool, and damaged pools that are complete,
// are fuzzed.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "ClassFile.h"
#include "ClassPathReporter.h"

namespace {

struct DroppingReporter : ClassPathReporter {
    void error(const std::string&) override { }
};

uint32_t bigEndian(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// False when the reader would meet the end of the input inside the constant pool; true when the pool is
// complete, the input ends before the pool, or a bad tag stops the reader first.
bool poolIsWhole(const uint8_t* data, size_t size)
{
    size_t at = size >= 4 && bigEndian(data, 4) == 0xCAFEBABEu ? 4 : 8;  // a bad magic skips one more word
    at += 4;                                                             // minor and major version
    if (size < at + 2)
        return true;
    uint32_t count = bigEndian(data + at, 2);
    at += 2;
    for (uint32_t i = 1; i < count; ++i) {
        if (at >= size)
            return false;
        uint8_t tag = data[at++];
        uint64_t body;
        switch (tag) {
        case 1:
        case 2:
            if (size - at < 2)
                return false;
            body = 2 + static_cast<uint64_t>(bigEndian(data + at, 2)) * (tag == 2 ? 2 : 1);
            break;
        case 3:
        case 4:
        case 9:
        case 10:
        case 11:
        case 12:
        case 17:
        case 18: body = 4; break;
        case 5:
        case 6:
            body = 8;
            ++i;
            break;
        case 7:
        case 8:
        case 16:
        case 19:
        case 20: body = 2; break;
        case 15: body = 3; break;
        default: return true;
        }
        if (body > size - at)
            return false;
        at += static_cast<size_t>(body);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!poolIsWhole(data, size))
        return -1;  // not kept in the corpus
    DroppingReporter reporter;
    ClassFile file(reporter);
    if (!file.load(data, size))
        return 0;
    std::ostringstream out;
    out << file.name() << (file.getSuper() ? file.getSuper() : "") << file.isInterface();
    for (int i = 0; i < file.n_interfaces(); ++i)
        out << file.getInterface(i);
    for (int i = 1; i < file.n_constants(); ++i)
        if (const cp_info* entry = file.constant(static_cast<unsigned>(i)))
            out << *entry;
    for (int i = 0; i < file.n_fields(); ++i)
        out << file.field(i);
    for (int i = 0; i < file.n_methods(); ++i)
        out << file.method(i);
    for (int i = 0; i < file.n_attrs(); ++i)
        if (const attribute_info* attribute = file.attribute(i))
            out << *attribute;
    return 0;
}
