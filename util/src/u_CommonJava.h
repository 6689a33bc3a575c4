// Java-version predicates: which Java release a java program is, from its path or from what its
// "-version" prints. Texts are zero-terminated; versions are interned ("1.3").
#pragma once

// The version of the java program at that path ("1.3" from `java version "1.3.1"`), or null; the last
// path asked for and its answer are cached.
const char* getJdkVersion(const char* java);
const char* _u_JdkVersion(const char* java);
// False for null; true when s contains a or b; otherwise true when getJdkVersion(s) contains a.
bool _u_isJdkxx(const char* s, const char* a, const char* b);
bool _u_isJdk11(const char* s);
bool _u_isJdk12(const char* s);
bool _u_isJdk13(const char* s);
