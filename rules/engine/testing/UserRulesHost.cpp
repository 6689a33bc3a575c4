// A minimal host of the shared engine library, linked against libuserrules and libpatmatch only: one node
// kind "node" with a text property "name". It loads the rule file given first, evaluates it over one node
// per further argument and prints every report on standard output. Test-only.
#include <cstdio>
#include <vector>

#include "ComboEnforcer.h"
#include "EnforcerClient.h"
#include "NodeClient.h"
#include "OutputClient.h"
#include "RuleEnforcer.h"
#include "TessRule.h"

namespace {

struct Node {
    const char* name;
};

const char* nameOf(void* node) { return static_cast<Node*>(node)->name; }

class PrintingOutput : public OutputClient {
public:
    using OutputClient::OutputClient;
    void report(const char* text) override { std::printf("report: %s\n", text); }
};

class Creator : public ClientCreator {
public:
    using ClientCreator::ClientCreator;
    OutputClient* createOutputClient(OutputComponent* component) override
    {
        return new PrintingOutput(component, this);
    }
};

class Host : public RuleEnforcer {
public:
    Host() : RuleEnforcer(true) { }
    int getNTypes() override { return 1; }
    int getNodeID(void*) override { return 0; }
    TessRule* createRule() override { return new TessRule; }
    ClientCreator* createClientCreator() override { return new Creator(this); }
};

const NodeLookup kWords[] = {{"node", 0, nullptr, nullptr}};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s rule-file [node-name...]\n", argv[0]);
        return 2;
    }
    static Property name("name", nameOf);
    Host host;
    host.setLookupTable(kWords, 1);
    host.setPropertyTable({{&name}});
    if (!host.load(argv[1])) {
        std::printf("not loaded\n");
        return 1;
    }
    std::vector<Node> nodes;
    for (int i = 2; i < argc; i++)
        nodes.push_back(Node{argv[i]});
    ComboEnforcer combo(&host);
    for (size_t i = 0; i < host.getRules().size(); i++)
        combo.add(host.getRules()[i], host.getRootClients()[i]);
    combo.finish();
    combo.reset();
    for (Node& node : nodes)
        combo.search(&node);
    combo.doCollectors();
    return 0;
}
