// Test support of the driver's tests: a fixture that works in a temporary installation, home and
// working directory.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"

// A temporary installation, home and working directory; the test process works inside it.
class EntryDriverTest : public testing::Test {
protected:
    void SetUp() override
    {
        root_ = folder_.path();
        std::filesystem::create_directories(root_ + "/install/jrules");
        std::filesystem::create_directories(root_ + "/work/src");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ + "/work");
        setenv("VELMORIA", (root_ + "/install").c_str(), 1);
        setenv("HOME", root_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    bmtest::TempDir folder_{"bm-entry-"};
    std::string root_;
    std::filesystem::path previous_;
    char program_[32] = "brightmossjava";
    char* argv_[2] = {program_, nullptr};
    int argc_ = 1;
};
