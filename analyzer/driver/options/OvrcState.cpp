// The option state's rule-file list: kept in order of addition, each text once.
#include "OvrcState.h"

#include <algorithm>

void OvrcState::addRuleFile(const std::string& path)
{
    if (std::find(_ruleFiles.begin(), _ruleFiles.end(), path) == _ruleFiles.end())
        _ruleFiles.push_back(path);
}
