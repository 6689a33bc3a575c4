// Test support for the class-path tests: the javac-made class files and jar-made archives of
// tests/classpath (built once per build tree, shared between test processes), temporary
// directories, file helpers and a hand-written class-file builder for hostile inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClassPathCorpus.h"

struct ClassPathFixtures {
    std::string classes;      // directory of class files made by javac --release 8
    std::string storedJar;    // the same classes in a jar made with jar -0 (stored)
    std::string deflatedJar;  // and with plain jar (deflated)
    std::string jdkClasses;   // a few classes of the running JDK (java.lang, java.io, java.util), as a root
    std::string jdkJar;       // the same, in a jar
    std::string moduleInfo;   // java.base's module-info.class (module and package pool entries)
};

// Builds the fixtures at the first call of the build tree (under a lock); fails the test when javac
// or jar fail.
const ClassPathFixtures& classPathFixtures();

// A fresh directory under the system's temporary folder, removed at process exit.
std::string makeTempDir();
std::vector<unsigned char> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Runs a shell command; answers its exit status.
int runCommand(const std::string& command);

// Builds class-file bytes field by field, big-endian.
class ClassBytes {
public:
    ClassBytes& u1(unsigned v);
    ClassBytes& u2(unsigned v);
    ClassBytes& u4(uint32_t v);
    ClassBytes& utf8(const std::string& text);  // tag 1 entry
    ClassBytes& raw(const std::string& bytes);
    std::vector<unsigned char> bytes;
};

// A minimal well-formed class file "Min" with super class java/lang/Object, one field "f" of type I,
// no methods; its pool is: 1 Utf8 Min, 2 Class #1, 3 Utf8 java/lang/Object, 4 Class #3, 5 Utf8 f,
// 6 Utf8 I, then extraPool entries (count adjusted by extraCount slots).
std::vector<unsigned char> minimalClass(const std::string& extraPool = "", int extraCount = 0);
