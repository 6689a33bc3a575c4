// The progress meter and its stream body.
#include "u_Meter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "u_Error.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"

U_OBJECT_IMPL(u_Meter, u_Object)

namespace {

int* newCounters(int n) { return new int[n > 0 ? n : 1](); }

}  // namespace

// Products wrap as 32-bit ints would: meters read from a stream may hold any limits, and a wrapped
// total is still defined behaviour.
u_Meter::u_Meter(int n, int limit) : _n(n > 0 ? n : 0), _values(newCounters(n)), _limits(newCounters(n))
{
    uint32_t total = _n == 0 ? 0 : 1;
    for (int i = 0; i < _n; ++i) {
        _limits[i] = limit;
        total *= static_cast<uint32_t>(limit);
    }
    _total = static_cast<int>(total);
}

u_Meter::u_Meter(int n, const int* limits) : _n(n > 0 ? n : 0), _values(newCounters(n)), _limits(newCounters(n))
{
    uint32_t total = _n == 0 ? 0 : 1;
    for (int i = 0; i < _n; ++i) {
        _limits[i] = limits[i];
        total *= static_cast<uint32_t>(limits[i]);
    }
    _total = static_cast<int>(total);
}

u_Meter::u_Meter(const u_Meter& other)
    : u_Object(other), _n(other._n), _values(newCounters(other._n)), _limits(newCounters(other._n)),
      _wraps(other._wraps), _total(other._total)
{
    if (_n > 0 && other._values != nullptr)
        memcpy(_values, other._values, sizeof(int) * static_cast<size_t>(_n));
    if (_n > 0 && other._limits != nullptr)
        memcpy(_limits, other._limits, sizeof(int) * static_cast<size_t>(_n));
}

u_Meter::~u_Meter()
{
    delete[] _values;
    delete[] _limits;
}

int u_Meter::value(int i) const { return U_ASSERT(valid(i)) ? _values[i] : 0; }

void u_Meter::setValue(int i, int v)
{
    if (U_ASSERT(valid(i)))
        _values[i] = v;
}

int u_Meter::limit(int i) const { return U_ASSERT(valid(i)) ? _limits[i] : 0; }

void u_Meter::increase() { increase(_n - 1); }

// Steps counter i, carrying into the counters before it; skipped counters (limit 0) pass the step on,
// and when every counter down to 0 is skipped nothing moves. A loop, not recursion: a meter read from a
// stream may have any number of counters.
void u_Meter::increase(int i)
{
    if (!valid(i))
        return;
    while (true) {
        while (i >= 0 && _limits[i] == 0)
            --i;
        if (i < 0)
            return;
        for (int j = i + 1; j < _n; ++j)
            _values[j] = 0;
        if (static_cast<long long>(_values[i]) + 1 < _limits[i]) {
            ++_values[i];
            return;
        }
        if (i == 0) {
            _wraps = static_cast<int>(static_cast<uint32_t>(_wraps) + 1);  // wraps as a 32-bit count would
            reset();
            return;
        }
        _values[i] = 0;
        --i;
    }
}

void u_Meter::reset()
{
    for (int i = 0; i < _n; ++i)
        _values[i] = 0;
}

bool u_Meter::atLastValue(int i) const
{
    for (int j = 0; j <= i && j < _n; ++j) {
        // In 64 bits: a meter read from a stream may hold any limit, INT_MIN included.
        if (_values[j] != static_cast<int64_t>(_limits[j]) - 1)
            return false;
    }
    return true;
}

int u_Meter::currentSize() const
{
    if (_n == 0)
        return 0;
    uint32_t size = 1;
    uint32_t weight = 1;
    for (int i = _n - 1; i >= 0; --i) {
        size += static_cast<uint32_t>(_values[i]) * weight;
        weight *= static_cast<uint32_t>(_limits[i]);
    }
    size += static_cast<uint32_t>(_wraps) * static_cast<uint32_t>(_total);
    return static_cast<int>(size);
}

double u_Meter::progress() const { return _total == 0 ? 0.0 : static_cast<double>(currentSize()) / _total; }

void u_Meter::show()
{
    for (int i = 0; i < _n; ++i)
        _u_printf("[%d|%d] ", _values[i], _limits[i]);
    double percent = std::clamp(progress() * 100, -2147483648.0, 2147483647.0);
    _u_printf(" (%d) (%d%%)\n", _wraps, static_cast<int>(percent));
}

void u_Meter::writeExternal(u_ObjectOutput* out)
{
    out->writeInt(_n);
    out->writeInt(_wraps);
    out->writeInt(_total);
    for (int i = 0; i < _n; ++i) {
        out->writeInt(_limits[i]);
        out->writeInt(_values[i]);
    }
}

void u_Meter::readExternal(u_ObjectInput* in)
{
    int n = in->readInt();
    int wraps = in->readInt();
    int total = in->readInt();
    if (in->error() || !in->checkCount(n, 8))
        return;
    delete[] _values;
    delete[] _limits;
    _n = n;
    _wraps = wraps;
    _total = total;
    _values = newCounters(n);
    _limits = newCounters(n);
    for (int i = 0; i < n && !in->error(); ++i) {
        _limits[i] = in->readInt();
        _values[i] = in->readInt();
    }
}
