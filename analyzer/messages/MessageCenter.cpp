// The message centre's registry of named sinks and sessions, and the default standard-error session.
#include "MessageCenter.h"

#include <algorithm>
#include <iostream>
#include <utility>

// Keeps the process-wide registry in three tables, each built on first use: sinks, their names,
// and sessions. Sinks and names are parallel, with one index serving both, so entries must be
// added and removed in step. Connecting registers the sink, then re-points the session of that
// name or creates it; a post to the session goes on to whichever sink it holds at that moment.
std::vector<MessageStrategy*>& MessageCenter::strategies()
{
    static std::vector<MessageStrategy*> table;
    return table;
}

std::vector<std::string>& MessageCenter::strategyNames()
{
    static std::vector<std::string> table;
    return table;
}

std::vector<MessageCenterSession*>& MessageCenter::sessions()
{
    // Never destroyed: a session destroyed late in exit still leaves the table safely.
    static auto* table = new std::vector<MessageCenterSession*>();
    return *table;
}

// A sink is recognised by its address, so attaching it again adds no second entry. Names are not
// checked for duplicates; lookupStrategy returns the first match.
void MessageCenter::attachStrategy(MessageStrategy* s, std::string name)
{
    std::vector<MessageStrategy*>& table = strategies();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == s) {
            // An empty name leaves the stored one, so registering a known sink again without a
            // name does not lose it.
            if (!name.empty())
                strategyNames()[i] = std::move(name);
            return;
        }
    }
    table.push_back(s);
    strategyNames().push_back(std::move(name));
}

MessageCenterSession* MessageCenter::connect(std::string sessionName, MessageStrategy* s)
{
    attachStrategy(s, "");
    MessageCenterSession* session = lookupSession(sessionName);
    if (session) {
        // Holders of the session pointer follow to the new sink without reconnecting. The former
        // sink stays registered.
        session->strategy(s);
        return session;
    }
    session = new MessageCenterSession(std::move(sessionName), s);
    sessions().push_back(session);
    return session;
}

MessageCenterSession* MessageCenter::connect(std::string sessionName, std::string strategyName)
{
    MessageStrategy* s = lookupStrategy(strategyName);
    // Leaves before any session is created or changed, so an unknown sink name has no effect on
    // the registry.
    if (!s)
        return nullptr;
    return connect(std::move(sessionName), s);
}

MessageCenterSession* MessageCenter::lookupSession(std::string name)
{
    for (MessageCenterSession* session : sessions()) {
        if (session->name() == name)
            return session;
    }
    return nullptr;
}

MessageStrategy* MessageCenter::lookupStrategy(std::string name)
{
    std::vector<std::string>& names = strategyNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return strategies()[i];
    }
    return nullptr;
}

void MessageCenter::dump(std::ostream& out)
{
    out << "Strategies" << std::endl;
    for (const std::string& name : strategyNames())
        out << "    " << name << std::endl;
    out << "Sessions" << std::endl;
    for (MessageCenterSession* session : sessions()) {
        out << "    " << session->name() << " : ";
        // A session can have a null sink, which getStrategyName would report as "<Unknown>", the
        // same as an unregistered one.
        if (session->strategy())
            out << getStrategyName(session->strategy());
        else
            out << "<No strategy!>";
        out << std::endl;
    }
}

std::string getStrategyName(MessageStrategy* s)
{
    std::vector<MessageStrategy*>& table = MessageCenter::strategies();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == s)
            return MessageCenter::strategyNames()[i];
    }
    return "<Unknown>";
}

MessageCenterSession::MessageCenterSession() : strategy_(nullptr) { }

MessageCenterSession::MessageCenterSession(std::string name, MessageStrategy* s) : name_(std::move(name)), strategy_(s)
{ }

MessageCenterSession::~MessageCenterSession()
{
    std::vector<MessageCenterSession*>& table = MessageCenter::sessions();
    auto it = std::find(table.begin(), table.end(), this);
    // A session constructed directly was never listed, and erasing end() is undefined, so the
    // entry is removed only if found.
    if (it != table.end())
        table.erase(it);
}

void MessageCenterSession::post(Message m) { strategy_->post(m); }

// Each call allocates a new StreamStrategy. A second call with the same session name therefore
// registers another sink and re-points the existing session to it.
MessageCenterSession* MessageStrategy::newDefaultStrategy(std::string sessionName)
{
    return MessageCenter::connect(std::move(sessionName), new StreamStrategy(std::cerr));
}
