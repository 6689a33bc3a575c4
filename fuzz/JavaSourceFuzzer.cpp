// Fuzz target of the Java front end: the input is one Java source file, lexed and parsed with doc comments
// delivered to the grammar, as the analyser reads the files named on its command line.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>

#include "JavaMessageStrategy.h"
#include "JavaParser.h"
#include "MessageStrategy.h"

namespace {

// Reads the fuzzer's buffer in place.
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const uint8_t* data, size_t size)
    {
        char* start = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(start, start, start + size);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullStrategy sink;
    JavaMessageStrategy messages(&sink);
    JavaParserSettings settings;
    settings.doJavaDoc = true;
    settings.parserWarnings = true;
    MemoryBuffer buffer(data, size);
    std::istream in(&buffer);
    JavaParser parser(messages, settings);
    parser._fileName = "Fuzz.java";
    parser.parse(in);
    return 0;
}
