// Fuzz target of the user-rule engine: the input is one .rule file, loaded through the analyser's Java rule
// enforcer (record, components, expressions and the client tree bound to the Java vocabulary) and, when
// kept, run over a small Java file parsed and resolved once, as the analyser runs it over a checked file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "JavaMessageStrategy.h"
#include "JavaRuleEnforcer.h"
#include "MessageStrategy.h"
#include "RunEngine.h"
#include "SuppressList.h"

namespace {

// Declarations, statements, expressions and doc comments of most node kinds, for the rules to look at. No
// class path is given: the file imports nothing.
const char* const FIXTURE = R"(package fuzz.rules;

/**
 * A class with something of everything.
 * @author nobody
 * @see Other
 */
public abstract class Fixture extends Base implements Runnable, Comparable {
    public static final int LIMIT = 10;
    private String name = "fixture";
    protected long[] values = {1L, 2L};
    static { count = 0; }
    static int count;

    /** Makes one. @param name its name */
    public Fixture(String name) { super(); this.name = name; }

    /**
     * Runs.
     * @throws IllegalStateException never
     */
    public void run() {
        int total = 0;
        for (int i = 0; i < LIMIT; i++) {
            if (i % 2 == 0 && i != 4) total += i; else total -= 1;
        }
        switch (total) {
        case 1: total++; break;
        default: total--;
        }
        try {
            while (total > 0) { total >>= 1; }
            do { total++; } while (total < 3);
        } catch (RuntimeException e) {
            throw new IllegalStateException("bad " + e);
        } finally {
            name = name + total;
        }
        Object o = (Object) name;
        boolean b = o instanceof String ? true : false;
        synchronized (this) { count += b ? 1 : 0; }
    }

    public int compareTo(Object other) { return name.compareTo(((Fixture) other).name); }
    abstract Object[] items() throws Exception;
    private void unused(int a, final String[] rest) { label: while (a > 0) { a--; continue label; } }

    interface Inner { void act(); }
    static class Nested extends Base implements Inner {
        public void act() { new Thread(new Runnable() { public void run() {} }).start(); }
    }
}

class Base { protected int baseField; }
class Other extends Exception { Other() { super("other"); } }
)";

// The class library the fixture needs, as sources on the class path (the analyser ends without java.lang).
const struct {
    const char* name;
    const char* source;
} JAVA_LANG[] = {
    {"Object", "package java.lang; public class Object { public String toString() { return null; } }"},
    {"String", "package java.lang; public final class String implements Comparable {"
               " public int compareTo(Object o) { return 0; } }"},
    {"Comparable", "package java.lang; public interface Comparable { int compareTo(Object o); }"},
    {"Runnable", "package java.lang; public interface Runnable { void run(); }"},
    {"Throwable", "package java.lang; public class Throwable { public Throwable() {} public Throwable(String m) {} }"},
    {"Exception", "package java.lang; public class Exception extends Throwable {"
                  " public Exception() {} public Exception(String m) { super(m); } }"},
    {"RuntimeException", "package java.lang; public class RuntimeException extends Exception {"
                         " public RuntimeException() {} public RuntimeException(String m) { super(m); } }"},
    {"IllegalStateException", "package java.lang; public class IllegalStateException extends RuntimeException {"
                              " public IllegalStateException(String m) { super(m); } }"},
    {"Thread", "package java.lang; public class Thread implements Runnable {"
               " public Thread(Runnable r) {} public void run() {} public void start() {} }"},
};

// The analyser's enforcer; after each input the kept rule and its client tree are set aside, so that
// every input starts with no rule loaded. The engine keeps rules and clients for the life of the
// process, which the list of retired rules reproduces.
class FuzzRuleEnforcer : public JavaRuleEnforcer {
public:
    FuzzRuleEnforcer() : JavaRuleEnforcer(true, true) { }
    void retireRules()
    {
        retiredRules.insert(retiredRules.end(), rules.begin(), rules.end());
        retiredClients.insert(retiredClients.end(), rootClients.begin(), rootClients.end());
        rules.clear();
        rootClients.clear();
    }

private:
    std::vector<TessRule*> retiredRules;
    std::vector<NodeClient*> retiredClients;
};

struct Host {
    NullStrategy sink;
    JavaMessageStrategy channel{&sink};
    SuppressList suppressions;
    std::unique_ptr<RunEngine> engine;
    Node* top = nullptr;
    FuzzRuleEnforcer* enforcer = nullptr;
    std::string file;
};

Host& host()
{
    // Built on first use and never destroyed: rules and clients live as long as the process.
    static Host* made = [] {
        auto* h = new Host;
        h->enforcer = new FuzzRuleEnforcer;
        h->file = fuzzing::writeScratchFile("Fixture.java", reinterpret_cast<const uint8_t*>(FIXTURE),
                                            std::char_traits<char>::length(FIXTURE));
        std::filesystem::create_directories(fuzzing::scratchFolder() + "/java/lang");
        for (const auto& type : JAVA_LANG)
            fuzzing::writeScratchFile(std::string("java/lang/") + type.name + ".java",
                                      reinterpret_cast<const uint8_t*>(type.source),
                                      std::char_traits<char>::length(type.source));
        h->engine = createRunEngine(h->channel, false);
        h->engine->appendClassPath(fuzzing::scratchFolder());
        h->engine->doJavaDoc(true);
        h->engine->addFile(h->file);
        h->engine->parse();
        if (h->engine->getNumberOfFiles() > 0)
            h->top = h->engine->getTopNode(0);
        return h;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    host();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Host& h = host();
    std::string path = fuzzing::writeScratchFile("input.rule", data, size);
    if (h.enforcer->load(path.c_str())) {
        h.enforcer->combine();
        JavaMessageStrategy violations(&h.sink);  // its duplicate keys go with it
        h.enforcer->check(h.file, violations, h.suppressions, false, h.top);
        h.enforcer->retireRules();
        h.enforcer->combine();  // forgets the combined form of the retired rule
    }
    return 0;
}
