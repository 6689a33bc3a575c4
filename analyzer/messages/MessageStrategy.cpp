// The general output sinks: format holder, stream writer, filter, tee, null and debug dump.
#include "MessageStrategy.h"

#include <ostream>

// Delivers a posted message to its destination: the stream sink renders it through _decode, the
// filter and tee hand it on to other sinks, and the debug sink asks the message for its keys and
// then for their values. Forwarding is a direct call, so a target has finished with the message
// when post returns.
void FormatStrategy::format(MessageFormat f) { format_ = f; }

std::string FormatStrategy::_decode(Message m) const
{
    MessageFormat chosen = m.format();
    if (chosen.isNull())
        chosen = format_;
    if (chosen.isNull())
        return "No message format!";
    return chosen.evaluate(m);
}

StreamStrategy::StreamStrategy(std::ostream& out) : out_(out) { }

void StreamStrategy::post(Message m)
{
    out_ << _decode(m) << '\n';
    out_.flush();
}

FilterStrategy::FilterStrategy(MessageStrategy* target) : target_(target) { }

void FilterStrategy::post(Message m)
{
    if (_accept(m))
        target_->post(m);
}

MessageStrategy* FilterStrategy::strategy(MessageStrategy* s)
{
    MessageStrategy* previous = target_;
    target_ = s;
    return previous;
}

TeeStrategy::TeeStrategy(MessageStrategy* first, MessageStrategy* second) : first_(first), second_(second) { }

void TeeStrategy::post(Message m)
{
    first_->post(m);
    second_->post(m);
}

void NullStrategy::post(Message) { }

DebugStrategy::DebugStrategy(std::ostream& out) : out_(out) { }

void DebugStrategy::post(Message m)
{
    std::vector<std::string> keys;
    m->enumerate(keys);
    out_ << m->name() << std::endl;
    for (const std::string& key : keys) {
        std::string value;
        // A listed key may go unanswered. An empty value still counts as answered and prints
        // nothing after the arrow.
        if (m->lookup(key, value))
            out_ << "  " << key << " --> " << value << std::endl;
        else
            out_ << "  " << key << " --> Failed!" << std::endl;
    }
}
