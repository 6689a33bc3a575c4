// Shared fixture of the tests that run the natives of libqlakvnative under the stand-in machine.
#pragma once

#include "KvHost.h"

#include "u_Host.h"

#include <gtest/gtest.h>

#include <string>

// Development mode for the life of the object (the reporter then prints non-fatal reports).
class DevelopmentMode {
public:
    DevelopmentMode() : _saved(flag_release) { flag_release = 0; }
    ~DevelopmentMode() { flag_release = _saved; }
    DevelopmentMode(const DevelopmentMode&) = delete;
    DevelopmentMode& operator=(const DevelopmentMode&) = delete;

private:
    int _saved;
};

class KvNativesTest : public ::testing::Test {
protected:
    void SetUp() override { standin::reset(); }
    // What the test handed to the machine, or made through it, goes with the machine's heap.
    void TearDown() override { standin::collect(); }

    // An operand-stack native of COM.velmoria.kovra.SE, named with its JNI escapes.
    jint se(const std::string& name) { return host.stack("COM_velmoria_kovra_SE_" + name, &slots); }

    // A fresh symbolic int of value set [lo, hi], named for the log; the machine owns it.
    ExprSymbolicInt* symbolic(jint lo, jint hi, const char* name)
    {
        auto* e = new ExprSymbolicInt(lo, hi);
        e->setVariableName(name);
        standin::adopt(e);
        return e;
    }

    String* string(const char* text) { return new String(text); }

    const KvHost& host = KvHost::instance();
    Slots slots{16};
};
