// u_Meter: an odometer over several bounded counters (counter 0 most significant) that tells how far
// the count through every combination has come.
#pragma once

#include "u_Object.h"

class u_Meter : public u_Object {
    U_OBJECT_CLASS(u_Meter, U_CODE_METER)
public:
    u_Meter(int n, int limit);          // n counters of that limit
    u_Meter(int n, const int* limits);  // limits copied; a limit of 0 marks a skipped counter
    u_Meter(const u_Meter& other);
    u_Meter& operator=(const u_Meter&) = delete;
    ~u_Meter() override;

    int numCounters() const { return _n; }
    int totalSize() const { return _total; }
    int wraps() const { return _wraps; }
    int value(int i) const;
    void setValue(int i, int v);
    int limit(int i) const;
    void increase();
    void increase(int i);
    void reset();
    bool done() const { return _wraps > 0 || _total == 0; }
    bool atLastValue(int i) const;
    bool atLastValue() const { return atLastValue(_n - 1); }
    int currentSize() const;
    double progress() const;

    void show() override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    bool valid(int i) const { return i >= 0 && i < _n; }
    int _n = 0;
    int* _values = nullptr;
    int* _limits = nullptr;
    int _wraps = 0;
    int _total = 0;
};
