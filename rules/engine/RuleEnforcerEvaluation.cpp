// Loading rule files into clients, the condition dispatchers and the self-check of the host's tables.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "DataInput.h"
#include "Dispatcher.h"
#include "EnforcerClient.h"
#include "NodeClient.h"
#include "NodeComponent.h"
#include "PatternMatch.h"
#include "RuleEnforcer.h"
#include "TessRule.h"

// Turns a rule file into a kept rule with its root client, builds dispatchers that pick a
// condition's property by node kind, and checks the host's word table. Loading reads the record,
// has a fresh creator make and then initialize the clients, and only then adds to the three
// parallel vectors. The table check walks the rows in order, noting which kinds they claim, and
// afterwards reports the kinds left unclaimed.
bool RuleEnforcer::load(const char* path)
{
    // Nothing may escape into the host's frames: any failure is a rule that is not kept. A rule that is
    // not kept is released here, with whatever clients were made for it.
    try {
        DataInput in;
        if (!path || !in.open(path)) {
            Firewall::hit("RuleEnforcer", __LINE__, "load", "cannot open %s", path ? path : "(null)");
            return false;
        }
        std::unique_ptr<TessRule> rule(createRule());
        if (!rule) {
            in.close();
            return false;
        }
        rule->readExternal(in);
        in.close();
        if (in.hasFailed())
            return false;
        RuleComponent* root = rule->getRoot();
        if (!root || root->getType() != NodeComponentType)
            return false;
        // Declared after rule, so an early return destroys it first and the clients go before the
        // components they refer to.
        std::unique_ptr<ClientCreator> creator(createClientCreator());
        if (!creator)
            return false;
        headClient = static_cast<NodeClient*>(creator->createWithTrigger(root, nullptr));
        creator->initializeClients();
        if (!headClient || !headClient->getAccepts()) {
            headClient = nullptr;  // it goes with its creator
            return false;
        }
        rules.push_back(rule.get());
        creators.push_back(std::move(creator));
        rootClients.push_back(headClient);
        tweak(rule.release(), headClient);
        return true;
    } catch (...) {
        headClient = nullptr;
        return false;
    }
}

EnforcerClient* RuleEnforcer::createDispatcher(NodeComponent* node, PropertyComponent* condition,
                                               ClientCreator* creator)
{
    auto* dispatcher = new DefaultDispatcher();
    if (creator)
        creator->adopt(dispatcher);
    RuleEnforcer* host = getTheEnforcer();
    Property* bound = condition ? condition->getProperty() : nullptr;
    const bool* mask = node ? node->getTypes() : nullptr;
    bool added = false;
    if (host && bound && bound->name && mask) {
        int kinds = node->getNTypes();
        for (int kind = 0; kind < kinds; kind++) {
            if (!mask[kind])
                continue;
            // Looked up again for each kind, since the same name can stand for a different
            // Property object from one kind to the next.
            if (Property* property = host->lookupProperty(kind, bound->name)) {
                dispatcher->add(kind, property, creator, condition);
                added = true;
            }
        }
    }
    if (!added)
        Firewall::hit("RuleEnforcer", __LINE__, "createDispatcher", "no property %s",
                      bound && bound->name ? bound->name : "(none)");
    return dispatcher;
}

namespace {

// One pass of the self-check over the word table; prints as it goes and counts the errors.
class TableCheck {
public:
    TableCheck(const NodeLookup* table, int count, int kinds)
        : table(table), count(count), kinds(kinds), owner(static_cast<size_t>(kinds > 0 ? kinds : 0), 0)
    { }

    int run()
    {
        for (int row = 0; row < count; row++) {
            if (!checkRow(row))
                break;
        }
        reportInaccessible();
        return errors;
    }

private:
    bool checkRow(int row)
    {
        const NodeLookup& entry = table[row];
        // Zero counts as unsorted too, which is how a repeated word is caught.
        if (row > 0 && std::strcmp(table[row - 1].word, entry.word) >= 0)
            error("*** %s is unsorted:\n", entry.word);
        if (entry.code >= 0) {
            if (entry.code >= kinds)
                error("*** %s has bad table\n", entry.word);
            else
                claim(entry.code, row);
            return true;
        }
        if (!entry.codes) {
            error("*** %s has no code or table\n", entry.word);
            return true;
        }
        const int* code = entry.codes;
        for (; *code >= 0; code++) {
            if (*code >= kinds) {
                error("*** %s has bad table\n", entry.word);
                break;
            }
            // Rows with code -2 are range-checked but claim nothing, so they neither overlap nor
            // make a kind reachable.
            if (entry.code != -2)
                claim(*code, row);
        }
        // An out-of-range kind leaves the loop with code still on it, so it gets a second line
        // here: with 5 kinds, {0, 9, -1} claims 0 and counts two errors. The false result ends the
        // whole check, and kinds named only by later rows are then listed as inaccessible.
        if (*code != -1) {
            error("*** %s has bad table\n", entry.word);
            return false;
        }
        return true;
    }

    void claim(int kind, int row)
    {
        // 0 means unclaimed, a positive value is the first claiming row plus one, and -1 means
        // that row has already been put through overlap. If rows 0 and 1 claim kind 1, its entry
        // goes 0, 1, -1, and a third claimant passes only itself to overlap.
        int& first = owner[static_cast<size_t>(kind)];
        if (first == 0) {
            first = row + 1;
            return;
        }
        if (first > 0) {
            overlap(first - 1);
            first = -1;
        }
        overlap(row);
    }

    void overlap(int row)
    {
        // Not counted as an error, unlike the other findings.
        if (!table[row].filter)
            std::printf("+++ overlapping node with no match: %s\n", table[row].word);
    }

    void reportInaccessible()
    {
        bool any = false;
        for (int kind = 0; kind < kinds; kind++) {
            if (owner[static_cast<size_t>(kind)] != 0)
                continue;
            std::printf(any ? ", %d" : "Inaccessible codes: %d", kind);
            any = true;
            errors++;
        }
        if (any)
            std::printf("\n");
    }

    template <typename... Args> void error(const char* format, Args... args)
    {
        std::printf(format, args...);
        errors++;
    }

    const NodeLookup* table;
    int count;
    int kinds;
    std::vector<int> owner;
    int errors = 0;
};

}  // namespace

bool RuleEnforcer::verify()
{
    try {
        // Without a table the row count is 0, so every kind is reported.
        int errors = TableCheck(lookupTable, lookupTable ? lookupCount : 0, getNTypes()).run();
        if (errors > 0)
            std::printf("***\n*** %d error%s total.\n***\n", errors, errors == 1 ? "" : "s");
    } catch (...) { }
    return true;
}
