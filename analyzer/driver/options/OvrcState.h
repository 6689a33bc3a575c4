// The analyser's option state: every value the options can set, with its default. The option reader fills
// it; the driver, the output setup, the analysis run and the rules read it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "RegExpList.h"
#include "SuppressList.h"

struct OvrcState {
    bool analyzeonly = true;
    std::string architecturename;
    std::string compiler = "javac";
    std::string compileracronym = "javac";
    std::string compilerflags;
    std::string installdir;
    std::string errorformat;
    bool loadclassfiles = true;
    bool reportbanner = true;
    std::string reportfile = "stderr";
    bool reportoverwrite = true;
    SuppressList suppressList;               // suppress, unsuppress, globalsuppressions
    std::set<std::string> suppressFiles;     // suppressfile patterns
    std::set<std::string> suppressPackages;  // suppresspackage patterns, "." already turned into "/"
    std::set<std::string> suppressWarnings;  // suppresswarning names
    bool suppressparserwarnings = true;
    std::string tempdirectory;
    std::string usingide = "ms_visual_studio";
    std::string classpath;
    RegExpList regExpList;  // the nine naming-pattern lists
    int verbosity = 0;
    std::string patchlevel;
    bool javadoc = true;
    bool summaryreport = true;
    std::string rulesDirectory;  // "<installation>/jrules/", set by the driver

    // Appends path unless an equal text is in the list already.
    void addRuleFile(const std::string& path);
    std::vector<std::string>::const_iterator ruleFilesBegin() const { return _ruleFiles.begin(); }
    std::vector<std::string>::const_iterator ruleFilesEnd() const { return _ruleFiles.end(); }
    const std::vector<std::string>& ruleFiles() const { return _ruleFiles; }

private:
    std::vector<std::string> _ruleFiles;  // in order of addition, no duplicates
};
