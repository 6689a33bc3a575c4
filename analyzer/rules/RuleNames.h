// Names as the rules show and compare them: the bytes of the source, whatever their value.
#pragma once

#include <string>

class Identifier;

// The name with each code 0 to 255 (or -128 to -1, a widened signed byte) as that byte, so a name keeps
// the bytes it had in the source; a code above 255 is written as "\u" and four hex digits. "" for null.
std::string nameText(const wchar_t* name);

// The whole declared name of a variable, field, parameter, method or label, "$" included; "" for null.
std::string declaredName(const Identifier* id);
