// The message centre: a process-wide registry of named sinks and of sessions, forwarding sinks whose
// target can be re-pointed by name. The tables never own the sinks or sessions they list.
#pragma once

#include "MessageStrategy.h"

#include <iosfwd>
#include <string>
#include <vector>

class MessageCenterSession : public MessageStrategy {
public:
    MessageCenterSession();
    MessageCenterSession(std::string name, MessageStrategy* s);
    ~MessageCenterSession() override;  // leaves the registry's session table

    std::string name() const { return name_; }
    MessageStrategy* strategy() const { return strategy_; }
    void strategy(MessageStrategy* s) { strategy_ = s; }

    void post(Message m) override;  // to the current sink, which must be set

private:
    std::string name_;
    MessageStrategy* strategy_;
};

class MessageCenter {
public:
    MessageCenter() = delete;

    static void attachStrategy(MessageStrategy* s, std::string name);
    static MessageCenterSession* connect(std::string sessionName, MessageStrategy* s);
    static MessageCenterSession* connect(std::string sessionName, std::string strategyName);
    static MessageCenterSession* lookupSession(std::string name);
    static MessageStrategy* lookupStrategy(std::string name);
    static void dump(std::ostream& out);

    // The registry's tables (built on first use, live to the end of the process).
    static std::vector<MessageStrategy*>& strategies();
    static std::vector<std::string>& strategyNames();
    static std::vector<MessageCenterSession*>& sessions();
};

// The registered name of s, or "<Unknown>".
std::string getStrategyName(MessageStrategy* s);
