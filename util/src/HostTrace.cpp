// The host channel as the file and process layer reaches it.
#include "HostTrace.h"

#include <cstdarg>

#include "Verbose.h"

namespace {

Verbose* hostChannel() { return Verbose::get("u_Host"); }

}  // namespace

bool hostTraceActive()
{
    Verbose* channel = hostChannel();
    return channel != nullptr && channel->active();
}

void hostTrace(const char* format, ...)
{
    Verbose* channel = hostChannel();
    if (channel == nullptr || !channel->active())
        return;
    va_list args;
    va_start(args, format);
    channel->outV(format, args);
    va_end(args);
}
