// The analysis run: channels, switches, user rule files, parsing and resolving through the engine,
// the per-file rule loop, the summary and the run time.
#include "JavaTessel.h"

#include "BuiltinRules.h"
#include "JavaMessageStrategy.h"
#include "JavaMetricMessage.h"
#include "RuleRunMemory.h"
#include "RuleVisitor.h"
#include "RulesOnList.h"
#include "RunEngine.h"
#include "RunSwitches.h"

#include "Files.h"
#include "InputStream.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The run's own copy of the rules-on list, read once per process.
struct RunRulesOnList {
    bool loaded = false;
    char** list = nullptr;
    int length = 0;
    // Why the list could not be read, said when the rules load: the list is read before the report file
    // opens, and the message follows the report file's banner.
    std::string problem;
};

RunRulesOnList& runRulesOnList()
{
    static RunRulesOnList cache;
    return cache;
}

}  // namespace

bool JavaTessel::run() { return run(createRunEngine, builtinRules()); }

bool JavaTessel::run(const RunEngineFactory& makeEngine, const std::vector<BuiltinRuleEntry>& rules)
{
    // The channels' counts, limits and duplicate filters hold for the whole run.
    JavaMessageStrategy parserChannel(parserSink_.get());
    parserChannel.reset();
    parserChannel.setMaxErrors(10);
    parserChannel.setMaxWarnings(10);
    JavaMessageStrategy violationChannel(violationSink_.get());
    violationChannel.reset();
    violationChannel.setMaxErrors(10);
    JavaMessageStrategy metricsChannel(metricsSink_.get());
    metricsChannel.reset();

    applyRunSwitches();
    std::clock_t start = 0;
    if (time_tkv)
        start = std::clock();

    if (state_.verbosity > runVerbosity_)
        runVerbosity_ = state_.verbosity;
    if (runVerbosity_ > 1) {
        std::fprintf(stderr, "Brightmoss for Java %s (%s) \n", tkvversion, state_.patchlevel.c_str());
        std::fprintf(stderr, "Constructing parser... \n");
    }

    std::unique_ptr<RunEngine> engine = makeEngine(parserChannel, state_.loadclassfiles);
    bool warnings = !state_.suppressparserwarnings || (runningKovra != 0 && kovraVerbose() == 2);
    loadUserRules();
    addSourcesAndClassPaths(*engine);
    engine->parserWarnings(warnings);
    engine->setVerbosity(runVerbosity_);
    engine->doJavaDoc(state_.javadoc);
    engine->appendClassPath(state_.classpath);

    if (runVerbosity_ > 0)
        std::fprintf(stderr, "%s parsing ... \n", toolName_.c_str());
    if (!engine->parse())
        return false;

    const bool summary = postsSummary();
    {
        // What the rules learn of the classes serves every file; it goes before the engine's trees do.
        RuleRunMemory memory;
        for (int unit = 0; unit < engine->getNumberOfFiles(); ++unit) {
            checkUnit(*engine, unit, violationChannel, rules, summary);
        }
    }
    tellHiddenReports(violationChannel);

    if (summary) {
        const DeclarationCounts& c = declarationCounts_;
        Message message(new JavaMetricMessage(c.classes, c.finalClasses, c.interfaces, c.methods, c.finalMethods,
                                              c.staticMethods, c.staticFinalMethods, c.fields, c.finalFields,
                                              c.staticFields, c.staticFinalFields, engine->getNumberLinesParsed(),
                                              engine->getNumberOfFiles()));
        metricsChannel.post(message, false, "");
    }
    if (time_tkv) {
        std::printf("runtime: %0.3f sec\n", static_cast<double>(std::clock() - start) / 1000000.0);
    }
    return !unreadableSource_;
}

void JavaTessel::tellHiddenReports(JavaMessageStrategy& violations)
{
    // Only user-rule reports count as errors on the violation channel; its limit hides those after the 9th.
    const int limit = violations.getMaxErrors();
    const int hidden = limit > 0 ? violations.getNumErrors() - (limit - 1) : 0;
    if (hidden == 1)
        std::fprintf(stderr, "brightmossjava: 1 more user-rule report was not shown (at most %d are shown in a run)\n",
                     limit - 1);
    else if (hidden > 1)
        std::fprintf(stderr,
                     "brightmossjava: %d more user-rule reports were not shown (at most %d are shown in a run)\n",
                     hidden, limit - 1);
}

void JavaTessel::applyRunSwitches()
{
    const CommandLine& line = commandLine_;
    runVerbosity_ += line.verboseSwitches();
    if (line.debug())
        trapSignal(false);
    if (line.rulesOff())
        disableRules = true;
    if (line.showsViolations())
        runningKovra = 0;
    if (line.recursive())
        restrict_ = false;
    if (line.japanese())
        RuleVisitor::setLocaleJa();
    if (line.timed())
        time_tkv = true;
    // A mistyped switch of the analyser (-Zknn, -Zofff) would otherwise change nothing unseen. It still
    // reaches the compiler's line, as every other argument that begins with "-".
    for (const std::string& unknown : line.unknownSwitches())
        std::fprintf(stderr, "brightmossjava: ignoring the unknown option %s\n", unknown.c_str());
}

void JavaTessel::takeRulesOnList()
{
    RunRulesOnList& rulesOn = runRulesOnList();
    if (!rulesOn.loaded) {
        rulesOn.loaded = true;
        rulesOn.list = getRulesOnList(rulesOn.length, &rulesOn.problem);
    }
    for (int i = 0; rulesOn.list != nullptr && i < rulesOn.length; ++i) {
        if (std::strstr(rulesOn.list[i], ".rule") != nullptr)
            state_.addRuleFile(rulesOn.list[i]);
    }
}

std::vector<std::string> JavaTessel::userRulePaths() const
{
    // A bare name is taken from the installation's rules directory.
    std::vector<std::string> paths;
    for (auto name = state_.ruleFilesBegin(); name != state_.ruleFilesEnd(); ++name) {
        bool hasSeparator = name->find('/') != std::string::npos || name->find('\\') != std::string::npos;
        paths.push_back(hasSeparator ? *name : state_.rulesDirectory + *name);
    }
    return paths;
}

void JavaTessel::loadUserRules()
{
    takeRulesOnList();
    RunRulesOnList& rulesOn = runRulesOnList();
    if (!rulesOn.problem.empty()) {
        std::fputs(rulesOn.problem.c_str(), stderr);
        rulesOn.problem.clear();
    }
    for (const std::string& path : userRulePaths()) {
        if (!ruleEnforcer_->load(path.c_str()))
            std::fprintf(stderr, "Error loading rule: %s\n", path.c_str());
    }
}

void JavaTessel::addSourcesAndClassPaths(RunEngine& engine)
{
    for (const CommandLine::EngineInput& input : commandLine_.engineInputs()) {
        if (input.kind == CommandLine::EngineInput::Kind::ClassPath) {
            engine.prependClassPath(input.text);
            continue;
        }
        const std::string& source = input.text;
        // Judged and known by the name the engine reads it by, so that "lnk/../A.java" is the A.java here.
        std::string folded;
        const std::string& asRead = sourceNameAsRead(source, folded);
        // A source the user named that cannot be read (a typo, an unmatched pattern, a directory, a device
        // or a FIFO, a file over the bound) is named with the reason and left out; the others are checked
        // and the run ends in failure.
        if (int error = Files::readError(asRead, InputStream::maxFileBytes)) {
            std::fprintf(stderr, "brightmossjava: cannot read %s: %s\n", source.c_str(),
                         Files::readErrorText(error, InputStream::maxFileBytes).c_str());
            unreadableSource_ = true;
            continue;
        }
        engine.addFile(source);
        commandLineFiles_.push_back(asRead);
    }
    // Only the last argument can lack its value, so this follows every other message of the arguments.
    if (!commandLine_.switchWithoutValue().empty())
        std::fprintf(stderr, "brightmossjava: ignoring %s: no value follows it\n",
                     commandLine_.switchWithoutValue().c_str());
}

bool JavaTessel::postsSummary() const
{
    return !disableRules && state_.summaryreport && (runningKovra == 0 || kovraVerbose() > 0);
}

void JavaTessel::checkUnit(RunEngine& engine, int unit, JavaMessageStrategy& violations,
                           const std::vector<BuiltinRuleEntry>& rules, bool countForSummary)
{
    const std::string file = engine.getFilename(unit);
    if (!engine.hasParseTree(unit)) {
        std::fprintf(stderr, "** No parse tree **\n");
        return;
    }
    if (restrict_ && !checkFile(file))
        return;
    if (!fileVisit(engine, file))
        return;
    Node* top = engine.getTopNode(unit);
    if (top == nullptr)
        return;
    if (runVerbosity_ > 0)
        std::fprintf(stderr, "checking for rule violations in %s\n", file.c_str());
    if (countForSummary)
        engine.countDeclarations(unit, declarationCounts_);
    if (!disableRules) {
        // Every rule is built for every checked file, and walks only when its item is active.
        RuleContext context{file, violations, state_.suppressList, toQuell_, state_.regExpList};
        for (const BuiltinRuleEntry& entry : rules) {
            std::unique_ptr<BuiltinRule> rule = entry.make(context);
            if (isRuleActive(*rule))
                rule->walk(top);
        }
    }
    ruleEnforcer_->combine();
    ruleEnforcer_->check(file, violations, state_.suppressList, toQuell_, top);
}
