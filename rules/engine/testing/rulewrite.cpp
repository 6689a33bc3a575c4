// rulewrite: writes a .rule file from the text form of RuleFileText.h, for end-to-end tests that need
// user rules. Test-only. Usage: rulewrite DESCRIPTION-FILE OUTPUT.rule, or rulewrite -e TEXT OUTPUT.rule.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "RuleFileText.h"

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "-e")) {
        std::cerr << "usage: rulewrite DESCRIPTION-FILE OUTPUT.rule\n       rulewrite -e TEXT OUTPUT.rule\n";
        return 2;
    }
    std::string text;
    if (argc == 4) {
        text = argv[2];
    } else {
        std::ifstream in(argv[1]);
        if (!in) {
            std::cerr << "rulewrite: cannot read " << argv[1] << "\n";
            return 1;
        }
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    rulefile::Bytes bytes;
    std::string error;
    if (!rulefile::parseRuleText(text, bytes, error)) {
        std::cerr << "rulewrite: " << error << "\n";
        return 1;
    }
    if (!rulefile::writeFile(argv[argc - 1], bytes)) {
        std::cerr << "rulewrite: cannot write " << argv[argc - 1] << "\n";
        return 1;
    }
    return 0;
}
