// Java clients and the user-rule violation message.
#include "JavaClientCreator.h"

#include <cstring>
#include <memory>
#include <unordered_set>

#include "JavaRuleEnforcer.h"
#include "LogicComponent.h"
#include "OutputClient.h"
#include "PropertyClients.h"
#include "SearchEnumeration.h"
#include "SetClient.h"

// Supplies the Java-specific clients that test nodes and report matches. An indirect client
// fetches elements from a node through its accessor and decides whether they are accepted, reusing
// an earlier answer from the enforcer when its client tree has no effects. When a rule produces
// output, the output client sets the enforcer's current node, builds a violation message from the
// enforcer's state and the rule's header, and posts it through the enforcer.
JavaClientCreator::JavaClientCreator(JavaRuleEnforcer* enforcer) : ClientCreator(enforcer), javaEnforcer(enforcer) { }

IndirectNodeClient* JavaClientCreator::create(Enumeration* (*accessor)(void*), NodeComponent* component)
{
    return new JavaPtrIndirectNodeClient(accessor, component, this);
}

OutputClient* JavaClientCreator::createOutputClient(OutputComponent* component)
{
    return new JavaOutputClient(javaEnforcer, component, this);
}

namespace {

// Walks a client tree and notes whether evaluating it can leave a trace (a report, a set gathered or
// reset, a collector triggered) or read one (a set count, an expression naming a set).
class EffectFinder : public ClientVisitor {
public:
    bool found = false;

    void visit(OutputClient*) override { found = true; }
    void visit(SetClient*) override { found = true; }
    void visit(NumberClient* client) override
    {
        // Both a set count and an expression naming a set depend on what was gathered before, so
        // the same node could give another answer later.
        if (dynamic_cast<SetCountClient*>(client) != nullptr || client->readsSets())
            found = true;
        enter(client);
    }
    void visit(CodeClient* client) override { enter(client); }
    void visit(NodeClient* client) override { enter(client); }
    void visit(StringClient* client) override { enter(client); }
    void visit(WideStringClient* client) override { enter(client); }
    void visit(ChoiceClient* client) override { enter(client); }
    void visit(BooleanClient* client) override { enter(client); }
    void visit(LogicClient* client) override
    {
        // A logic client's traversal leaves out its output.
        if (client->getOutputClient() != nullptr)
            found = true;
        enter(client);
    }

private:
    // Clients already visited, by address. A client reached by two paths is walked once, and a
    // cycle ends.
    std::unordered_set<const BasicClient*> entered;

    void enter(BasicClient* client)
    {
        if (found || !entered.insert(client).second)
            return;
        // A client with sets to trigger has an effect of its own, whatever lies below it, so its
        // children need no visit.
        if (client->getSetClientsToTriggerBegin() != client->getSetClientsToTriggerEnd())
            found = true;
        else
            client->traverseVisitor(this);
    }
};

}  // namespace

bool JavaIndirectNodeClient::withoutEffects()
{
    // A negative value means not yet determined; 0 and 1 are the kept answers. The tree is walked
    // on the first call only, so it must be complete by then: an effect added later would go
    // unnoticed here.
    if (effectFree < 0) {
        EffectFinder finder;
        acceptVisitor(&finder);
        effectFree = finder.found ? 0 : 1;
    }
    return effectFree == 1;
}

bool JavaIndirectNodeClient::acceptIgnoringTriggers(void* node)
{
    // A null driver turns off both the reading and the keeping of answers. Skipping a search that
    // has effects would lose its reports or gathered sets.
    JavaRuleEnforcer* driver = indirect && withoutEffects() ? theJavaEnforcer() : nullptr;
    if (driver != nullptr)
        if (const bool* kept = driver->keptSearch(this, node))
            return *kept;
    // Taken before the elements are fetched, so that context reads made by the accessor count as
    // well as those made by the check.
    uint64_t reads = JavaRuleEnforcer::contextReads();
    std::unique_ptr<Enumeration> elements(getElements(node));
    // The name decides whether the cast below is valid, so no other enumeration class may return
    // this name.
    if (indirect && elements && std::strcmp(elements->getName(), "SearchEnumeration") == 0) {
        int accepted = static_cast<SearchEnumeration*>(elements.get())->check(this);
        // With a set client the answer is true even when nothing was accepted; without one, at
        // least one element must be.
        bool answer = setClient != nullptr || accepted > 0;
        // An unchanged counter means the search read no context, so its answer can serve again for
        // this client and node. Otherwise it might differ in another context and is not kept.
        if (driver != nullptr && JavaRuleEnforcer::contextReads() == reads)
            driver->keepSearch(this, node, answer);
        return answer;
    }
    // The enumeration is freed before the general method runs, which receives just the node.
    elements.reset();
    return IndirectNodeClient::acceptIgnoringTriggers(node);
}

JavaPtrIndirectNodeClient::JavaPtrIndirectNodeClient(Enumeration* (*accessor)(void*), NodeComponent* component,
                                                     ClientCreator* creator)
    : JavaIndirectNodeClient(component, creator), accessor(accessor)
{ }

// Without an accessor the result is null, which acceptIgnoringTriggers checks before asking for
// the name.
Enumeration* JavaPtrIndirectNodeClient::getElements(void* node) { return accessor ? accessor(node) : nullptr; }

JavaOutputClient::JavaOutputClient(JavaRuleEnforcer* enforcer, OutputComponent* component, ClientCreator* creator)
    : OutputClient(component, creator), enforcer(enforcer)
{ }

void JavaOutputClient::report(const char* text)
{
    // The node must be set before the message is created, because the message's constructor reads
    // the current line and class name from the enforcer.
    enforcer->setCurrentNode(static_cast<Node*>(node));
    enforcer->post(RuleTesselMessage::create(enforcer, static_cast<JavaTessRule*>(rule), text ? text : ""));
}

RuleTesselMessage::RuleTesselMessage(JavaRuleEnforcer* enforcer, JavaTessRule* rule, std::string text)
    : JavaMessage(true, std::move(text)), enforcer(enforcer), rule(rule), file(enforcer->getFile()),
      line(enforcer->getCurrentLine()), className(enforcer->getCurrentClassName())
{ }

Message RuleTesselMessage::create(JavaRuleEnforcer* enforcer, JavaTessRule* rule, std::string text)
{
    return Message(new RuleTesselMessage(enforcer, rule, std::move(text)));
}

// A header value the rule does not carry is empty and reported unknown.
bool RuleTesselMessage::headerValue(const char* name, std::string& value) const
{
    // A null rule is treated like a rule that lacks the header.
    const char* text = rule != nullptr ? rule->getValue(name) : nullptr;
    value = text != nullptr ? text : "";
    return text != nullptr;
}

bool RuleTesselMessage::lookup(std::string key, std::string& value) const
{
    if (key == "file") {
        value = file;
        return true;
    }
    if (key == "line") {
        value = line < 0 ? "unknown" : std::to_string(line);
        return line >= 0;
    }
    if (key == "class") {
        value = className;
        return true;
    }
    if (key == "item")
        return headerValue("id", value);
    if (key == "error description")
        return headerValue("Hdr", value);
    if (key == "ruleset") {
        value = "RuleTessel";
        return true;
    }
    if (key == "severity")
        return headerValue("Sev", value);
    return JavaMessage::lookup(key, value);
}

void RuleTesselMessage::enumerate(std::vector<std::string>& keys) const
{
    // "error body" is listed although lookup has no case for it and passes it to the base class.
    // The base class adds its own keys after these, so the order of the listing depends on this
    // sequence.
    for (const char* key : {"file", "line", "class", "item", "error description", "error body", "ruleset", "severity"})
        keys.push_back(key);
    JavaMessage::enumerate(keys);
}
