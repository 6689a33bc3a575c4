// Posting class-path errors and counting the ones the channels counted.
#include "ClassPathMessages.h"

#include "JavaMessage.h"
#include "JavaMessageStrategy.h"

namespace {

int& counted()
{
    static int count = 0;
    return count;
}

}  // namespace

void postClassPathError(JavaMessageStrategy& channel, const std::string& text)
{
    int before = channel.getNumErrors();
    channel.post(JavaMessage::error(text), false, "");
    counted() += channel.getNumErrors() - before;
}

int classPathErrorsCounted() { return counted(); }
