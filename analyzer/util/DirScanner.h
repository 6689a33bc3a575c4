// Abstract walker over the entries of one directory: each entry name goes to process() until it asks to
// stop. With autoCD (the default) the scan runs inside the scanned directory and changes back afterwards.
#pragma once

#include <string>

#include "Pathname.h"

class DirScanner {
public:
    DirScanner() = default;
    // Called once per entry ("." and ".." included) with its bare name; false stops the scan.
    virtual bool process(const char* name) = 0;
    virtual ~DirScanner();
    // Number of entries handed to process, or -1 when the directory cannot be entered or opened.
    virtual int scan(const char* dir);

    int scan(std::string dir) { return scan(dir.c_str()); }
    int scan(Pathname dir) { return scan(dir.c_str()); }
    void autoCD(bool on) { _autoCD = on; }
    bool autoCD() const { return _autoCD; }

private:
    bool _autoCD = true;
};
