// A GoogleTest suite whose test-declared Java classes are compiled once, into one sandbox shared by all its
// cases. The suite derives as `class S : public JavaSuite<S>` and gives `static void addSources(JavaSandbox&)`.
#pragma once

#include "JavaSandbox.h"

#include <gtest/gtest.h>

#include <string>

template <class Suite> class JavaSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sandbox = new JavaSandbox();
        Suite::addSources(*sandbox);
        compiled = sandbox->compile(&compileErrors);
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(compiled) << compileErrors; }

    static inline JavaSandbox* sandbox = nullptr;
    static inline bool compiled = false;
    static inline std::string compileErrors;
};
