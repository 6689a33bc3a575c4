// Traces of the file and process layer on the host channel "u_Host" (registered by the host start-up).
#pragma once

// True when the "u_Host" channel exists and is active.
bool hostTraceActive();
// Writes the formatted line on the "u_Host" channel when it is active.
void hostTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
