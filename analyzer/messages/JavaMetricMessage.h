// JavaMetricMessage: the end-of-run summary, thirteen counters each answered under its own name.
// It answers no "error" key, so a limit filter counts it as an error.
#pragma once

#include "Message.h"

#include <cstdint>
#include <string>
#include <vector>

class JavaMetricMessage : public MessageBuffer {
public:
    // Each value is kept as a signed 32-bit counter.
    JavaMetricMessage(long numClasses, long numFinalClasses, long numInterfaces, long numMethods, long numFinalMethods,
                      long numStaticMethods, long numStaticFinalMethods, long numFields, long numFinals,
                      long numStaticVar, long numStaticFinalVar, long numLinesParsed, long numFiles);

    static Message warning(long numClasses, long numFinalClasses, long numInterfaces, long numMethods,
                           long numFinalMethods, long numStaticMethods, long numStaticFinalMethods, long numFields,
                           long numFinals, long numStaticVar, long numStaticFinalVar, long numLinesParsed,
                           long numFiles);

    bool lookup(std::string key, std::string& value) const override;
    void enumerate(std::vector<std::string>& keys) const override;
    std::string name() const override;

    static constexpr int counterCount = 13;

private:
    int32_t counters_[counterCount];
};
