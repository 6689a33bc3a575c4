// Helpers of the results-store tests: start-up with HOME in a private folder, the text a writer prints on
// a file, and reading and writing single objects in object files.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "u_Object.h"

namespace jbtest {

// Once per process: HOME becomes a fresh private folder (KOVRA_USER_DIR unset), then LibTUtil::clinit.
// Returns the HOME folder.
const std::string& startStore();

// What body printed on the file it is given.
std::string printed(const std::function<void(FILE*)>& body);

// The fixture folder written by tests/results/old_records.py (run once per process).
const std::string& oldRecords();

// Writes one object as an object file; reads the one object of an object file (null when the read
// failed, with the reader's error text in *error).
void writeObject(const std::string& path, u_Object* object);
u_Object* readObject(const std::string& path, std::string* error = nullptr);

// The path of a file kept in results/testdata.
std::string fixture(const char* name);
// The stream of a reproducer kept in results/testdata, written without its first byte (the byte by which
// the fuzzing harness that found it chose the reader) to a file of the HOME folder; its path.
std::string reproducer(const char* name);

// Whether LeakSanitizer finds memory that nothing reaches any more (false in a build without it). Tests
// that read hostile files end with it, so that a leak fails the test that made it.
bool leaksFound();

// Probes: cases of the program that run only inside inFreshProcess (they skip otherwise, and CTest does not
// list them: bm_add_test's PROBES) and report with probeLine. inFreshProcess runs the named probe in a new
// run of this program with the environment changes given (nullopt unsets) and returns its probe lines, so
// that once-computed paths start afresh.
bool isProbe();
void probeLine(const std::string& text);
std::string inFreshProcess(const std::string& probeTest,
                           const std::vector<std::pair<std::string, std::optional<std::string>>>& environment);

}  // namespace jbtest
