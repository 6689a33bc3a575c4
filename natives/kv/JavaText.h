// The modified UTF-8 text of a Java string for the length of a native call, through the env table.
#pragma once

#include <jni.h>

namespace kv {

class JavaText {
public:
    JavaText(JNIEnv* env, jstring s)
        : _env(env), _string(s), _text(s ? env->GetStringUTFChars(s, nullptr) : nullptr) { }
    ~JavaText()
    {
        if (_text)
            _env->ReleaseStringUTFChars(_string, _text);
    }
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;

    const char* get() const { return _text; }  // null for a null string
    const char* orNull() const { return _text ? _text : "null"; }

private:
    JNIEnv* _env;
    jstring _string;
    const char* _text;
};

}  // namespace kv
