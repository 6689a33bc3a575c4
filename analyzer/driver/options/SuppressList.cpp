// Suppression rules and their list: only consecutive equal rules collapse, so the order of the options
// stays meaningful (suppress A, suppress B, suppress A keeps three rules).
#include "SuppressList.h"

#include "StringUtil.h"

#include <utility>

SuppRule::SuppRule(std::string item, bool unsuppress, std::string file, std::string klass, std::string type)
    : _item(std::move(item)), _unsuppress(unsuppress), _file(std::move(file)), _class(std::move(klass)),
      _type(std::move(type))
{ }

bool SuppRule::operator==(const SuppRule& other) const
{
    return _item == other._item && _unsuppress == other._unsuppress && _file == other._file && _class == other._class &&
           _type == other._type;
}

bool SuppRule::itemMatches(const std::string& pattern, const std::string& item)
{
    if (streq(pattern.c_str(), item.c_str()))
        return true;
    size_t dash = pattern.rfind('-');
    return dash != std::string::npos && streq(pattern.c_str() + dash + 1, item.c_str());
}

void SuppressList::addToList(const SuppRule& rule)
{
    if (!_rules.empty() && _rules.back() == rule)
        return;
    _rules.push_back(rule);
}

void SuppressList::addToList(std::string item, bool unsuppress, std::string file, std::string klass, std::string type)
{
    addToList(SuppRule(std::move(item), unsuppress, std::move(file), std::move(klass), std::move(type)));
}
