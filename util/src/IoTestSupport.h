// Helpers of the stream, file and container tests: the text a body raised, whole files, stream contents
// and little-endian words.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class u_InputStream;

namespace iotest {

// The message of the u_Error body raised, or "(nothing raised)".
std::string raisedBy(const std::function<void()>& body);
void writeFile(const std::string& path, const std::string& bytes);
// Everything the stream still delivers.
std::string readAll(u_InputStream* stream);
// The four little-endian bytes of value, and the word at offset of bytes.
std::string word(uint32_t value);
uint32_t wordAt(const std::string& bytes, size_t offset);

}  // namespace iotest
