// The rows of the built-in rules: items, severity codes and descriptions. The Japanese descriptions are
// Shift-JIS bytes, written out as escapes; each keeps the name of its rule's table, DescriptionRuleNN.
#include "RuleTable.h"

#include <iterator>

namespace {

// "\"switch\" statement with bad case"
const char DescriptionRule03[] = "\"switch\" \x83X\x83"
                                 "e\x81[\x83g\x83\x81\x83\x93\x83g\x82\xcc\x8eg\x97p\x95\xfb\x96@\x82\xaa\x95s\x90\xb3";
// "Avoid hiding inherited instance fields"
const char DescriptionRule05[] =
    "\x8cp\x8f\xb3\x82\xb3\x82\xea\x82\xbd\x83"
    "C\x83\x93\x83X\x83^\x83\x93\x83X\x83t\x83"
    "B\x81[\x83\x8b\x83h"
    "\x82\xf0\x89"
    "B\x95\xc1\x82\xb7\x82\xe9\x82\xb1\x82\xc6\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7\x82\xab"
    "\x82\xc5\x82\xa0\x82\xe9";
// "Avoid hiding inherited \"static\" methods"
const char DescriptionRule06[] = "\x8cp\x8f\xb3\x82\xb3\x82\xea\x82\xbd\x83X\x83^\x83"
                                 "e\x83"
                                 "B\x83"
                                 "b\x83N\x83\x81\x83\\\x83"
                                 "b\x83h"
                                 "\x82\xcc\x89"
                                 "B\x95\xc1\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Constructor should explicitly initialize all fields"
const char DescriptionRule07[] =
    "\x83R\x83\x93\x83X\x83g\x83\x89\x83N\x83^\x82\xc5\x82\xcd\x96\xbe\x8e\xa6\x93I\x82\xc9\x83t\x83"
    "B\x81[\x83\x8b"
    "\x83h\x82\xf0\x8f\x89\x8a\xfa\x89\xbb\x82\xb5\x82\xc8\x82\xaf\x82\xea\x82\xce\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// The Japanese table holds the English description.
const char DescriptionRule11[] = "List all \"public\" and \"package\" methods/fields first";
// "Implement \"interfaces\" nontrivially or \"abstract\""
const char DescriptionRule13[] =
    "\"interfaces\" \x82\xcc\x83"
    "C\x83\x93\x83v\x83\x8a\x83\x81\x83\x93\x83"
    "e\x81[\x83V\x83\x87\x83\x93\x82\xcd"
    "\x82\xe6\x82\xe8\x92\x8a\x8f\xdb\x93I\x82\xc5\x82\xc8\x82\xaf\x82\xea\x82\xce\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// "Provide \"default:\" label for each \"switch\" statement"
const char DescriptionRule16[] =
    "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\"switch\"\x83X\x83"
    "e\x81[\x83g\x83\x81\x83\x93\x83g\x82\xc9\x82\xcd "
    "\"default:\" \x83\x89\x83x\x83\x8b\x82\xf0\x8bL\x8fq\x82\xb7\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of classes"
const char DescriptionRule18[] =
    "\x83\x4e\x83\x89\x83\x58\x82\xcc\x95\x57\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9\x8f\x5d\x82\xa4"
    "\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of fields"
const char DescriptionRule19[] =
    "\x83\x74\x83\x42\x81\x5b\x83\x8b\x83\x68\x82\xcc\x95\x57\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9"
    "\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of methods"
const char DescriptionRule20[] =
    "\x95\x57\x8f\x80\x93\x49\x82\xc8\x83\x81\x83\x5c\x83\x62\x83\x68\x82\xcc\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9"
    "\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of local variables"
const char DescriptionRule21[] =
    "\x83\x8d\x81\x5b\x83\x4a\x83\x8b\x95\xcf\x90\x94\x82\xcc\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9"
    "\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of "interface"" (with one more quote at the end)
const char DescriptionRule22[] =
    "\"interface\"\x82\xcc\x95\x57\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82"
    "\xab\x82\xc5\x82\xa0\x82\xe9\"";
// "Enforce name format of method parameters"
const char DescriptionRule23[] =
    "\x95\x57\x8f\x80\x93\x49\x82\xc8\x83\x81\x83\x5c\x83\x62\x83\x68\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x82\xcc"
    "\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format on exceptions"
const char DescriptionRule24[] =
    "\x97\xe1\x8a\x4f\x82\xcc\x95\x57\x8f\x80\x93\x49\x82\xc8\x96\xc1\x81\x58\x8b\x4b\x91\xa5\x82\xc9\x8f\x5d\x82\xa4"
    "\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of \"static\" field"
const char DescriptionRule25[] =
    "\"static\" \x83\x74\x83\x42\x81\x5b\x83\x8b\x83\x68\x82\xcc\x95\x57\x8f\x80\x93\x49\x96\xc1\x81\x58\x8b\x4b\x91"
    "\xa5\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Enforce name format of static methods"
const char DescriptionRule26[] =
    "\x83\x58\x83\x5e\x83\x65\x83\x42\x83\x4e\x83\x81\x83\x5c\x83\x62\x83\x68\x82\xcc\x96\xc1\x81\x58\x8b\x4b\x91\xa5"
    "\x82\xc9\x8f\x5d\x82\xa4\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Close stream in \"finally\" block"
const char DescriptionRule31[] =
    "\x83N\x83\x8d\x81[\x83Y\x82\xb3\x82\xea\x82\xbd\x83X\x83g\x83\x8a\x81[\x83\x80\x82\xcc\x92\x86\x82\xcc\x83t"
    "\x83@\x83"
    "C\x83i\x83\x8b\x83u\x83\x8d\x83"
    "b\x83N";
// The Japanese table holds the English description.
const char DescriptionRule34[] = "Explicitly initialize all \"static\" fields";
// "Bad tag in Javadoc comments"
const char DescriptionRule41[] = "Javadoc \x83R\x83\x81\x83\x93\x83g\x82\xcc\x95s\x90\xb3\x82\xc8\x83^\x83O";
// "Each for stmt should have a block"
const char DescriptionRule53[] = "\x82\xb7\x82\xd7\x82\xc4\x82\xcc stmt \x82\xcd\x83u\x83\x8d\x83"
                                 "b\x83N\x82\xf0\x8e\x9d\x82\xbd\x82\xc8"
                                 "\x82\xaf\x82\xea\x82\xce\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// "Avoid dangling \"else\" statements"
const char DescriptionRule54[] = "\x83_\x83\x93\x83O\x83\x8a\x83\x93\x83O \"else\" \x83X\x83"
                                 "e\x81[\x83g\x83\x81\x83\x93\x83g\x82\xcd\x94\xf0"
                                 "\x82\xaf\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0\x82\xe9";
// "Avoid for-statements with empty body " (with its trailing blank)
const char DescriptionRule60[] = "\x83{\x83"
                                 "f\x83"
                                 "B\x82\xaa\x8b\xf3\x94\x92\x82\xcc"
                                 "for\x95\xb6\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7"
                                 "\x82\xab\x82\xc5\x82\xa0\x82\xe9 ";
// "Avoid if-statements with empty body " (with its trailing blank)
const char DescriptionRule63[] =
    "\x83{\x83"
    "f\x83"
    "B\x82\xaa\x8b\xf3\x94\x92\x82\xccif \x95\xb6\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7\x82"
    "\xab\x82\xc5\x82\xa0\x82\xe9 ";
// "Use abbreviated assignment operator"
const char DescriptionRule65[] = "\x92Z\x8fk\x82\xb3\x82\xea\x82\xbd"
                                 "assignment operator \x82\xf0\x8eg\x97p";
// "Put 'main()' method last"
const char DescriptionRule68[] = "'main()' \x83\x81\x83\\\x83"
                                 "b\x83h\x82\xcd\x8d\xc5\x8c\xe3\x82\xc9\x8bL\x8fq\x82\xb7\x82\xe9\x82\xd7\x82\xab"
                                 "\x82\xc5\x82\xa0\x82\xe9";
// "Use conventional variable names"
const char DescriptionRule69[] =
    "\x95W\x8f\x80\x93I\x82\xc8\x95\xcf\x90\x94\x96\xbc\x82\xf0\x8eg\x97p\x82\xb7\x82\xe9\x82\xb1\x82\xc6";
// "Avoid using method parameter names that conflict with class member names"
const char DescriptionRule70[] =
    "\x83N\x83\x89\x83X\x96\xbc\x82\xc6\x93\xaf\x82\xb6\x82\xe6\x82\xa4\x82\xc8\x96\xbc\x91O\x82\xcc\x83\x81\x83\\"
    "\x83"
    "b\x83h\x83p\x83\x89\x83\x81\x81[\x83^\x82\xcd\x94\xf0\x82\xaf\x82\xe9\x82\xd7\x82\xab\x82\xc5\x82\xa0"
    "\x82\xe9";
const char DescriptionRule72[] = "Names of classes which inherit from Exception should end with Exception";
// "Never throw Class 'Exception' directly"
const char DescriptionRule73[] =
    "\x83N\x83\x89\x83X\x82\xc9\x92\xbc\x90\xda '\x97\xe1\x8aO' \x82\xf0\x93\x8a\x82\xb0\x82\xc4\x82\xcd\x82\xc8"
    "\x82\xe7\x82\xc8\x82\xa2";
// "Order group members with same name together"
const char DescriptionRule75[] =
    "\x93\xaf\x82\xb6\x96\xbc\x91O\x82\xcc\x83\x81\x83\x93\x83o\x81[\x82\xcd\x82\xdc\x82\xc6\x82\xdf\x82\xe9";
// "Don't cast primitive datatypes to lower precision"
const char DescriptionRule76[] = "\x90\xb8\x93x\x82\xf0\x8c\x87\x82\xad\x83L\x83\x83\x83X\x83g\x82\xf0\x8ds"
                                 "\x82\xc1\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// "Don't use text labels in \"switch\" statement" (the last double quote belongs to the text)
const char DescriptionRule78[] = "\"switch\"\x83X\x83"
                                 "e\x81[\x83g\x83\x81\x83\x93\x83g\x82\xc9\x83"
                                 "e\x83L\x83X\x83g\x83\x89\x83x\x83\x8b"
                                 "\x82\xf0\x8eg\x97p\x82\xb5\x82\xc8\x82\xa2\"";
// "Do not use embedded assignments"
const char DescriptionRule81[] =
    "\x89"
    "B\x95\xc1\x82\xb3\x82\xea\x82\xbd\x90\xe9\x8c\xbe\x82\xf0\x8eg\x97p\x82\xb5\x82\xc8\x82\xa2";
// "Don't confuse "+" operator for String concatenation"
const char DescriptionRule85[] = "\x95s\x92\x8d\x88\xd3\x82\xc8\x95\xb6\x8e\x9a\x97\xf1\x82\xcc\x98"
                                 "A\x8c\x8b\x82\xcd\x8ds\x82\xed\x82\xc8\x82\xa2";
// "Never "throw" an 'Error' directly"
const char DescriptionRule86[] = "\"throw\" \x82\xf0\x92\xbc\x90\xda 'Error' "
                                 "\x82\xc8\x82\xb0\x82\xc4\x82\xcd\x82\xc8\x82\xe7\x82\xc8\x82\xa2";
// "Take care with \"interface\" attributes" (ends with a double quote)
const char DescriptionRule96[] =
    "\"interface\" \x91\xae\x90\xab\x82\xcc\x8eg\x97p\x82\xc9\x82\xcd\x92\x8d\x88\xd3\x82\xaa\x95K\x97v\"";
// "Close stream at end of visibility"
const char DescriptionRule97[] = "\x83X\x83g\x83\x8a\x81[\x83\x80\x82\xcd\x8e\x8b\x94"
                                 "F\x90\xab\x82\xaa\x8d\x82\x82\xa2\x82\xc6\x82\xb1\x82"
                                 "\xeb\x82\xc5\x83N\x83\x8d\x81[\x83Y";

// A row names its rule by class number: the class is RuleNNVisitor.
#define BM_RULE_ROW(number, item, severity, english, japanese)                                                         \
    RuleRow { RuleId::Rule##number, "Rule" #number "Visitor", item, severity, english, japanese }

constexpr RuleRow Rows[] = {
    BM_RULE_ROW(03, "3", "PSV", "\"switch\" statement with bad case", DescriptionRule03),
    BM_RULE_ROW(05, "5", "PV", "Avoid hiding inherited instance fields", DescriptionRule05),
    BM_RULE_ROW(06, "6", "PSV", "Avoid hiding inherited \"static\" methods", DescriptionRule06),
    BM_RULE_ROW(07, "7", "V", "Constructor should explicitly initialize all fields", DescriptionRule07),
    BM_RULE_ROW(11, "11", "I", "List all \"public\" and \"package\" methods/fields first", DescriptionRule11),
    BM_RULE_ROW(13, "13", "V", "Implement \"interfaces\" nontrivially or \"abstract\"", DescriptionRule13),
    BM_RULE_ROW(16, "16", "PV", "Provide \"default:\" label for each \"switch\" statement", DescriptionRule16),
    BM_RULE_ROW(18, "18", "V", "Enforce name format of classes", DescriptionRule18),
    BM_RULE_ROW(19, "19", "V", "Enforce name format of fields", DescriptionRule19),
    BM_RULE_ROW(20, "20", "V", "Enforce name format of methods", DescriptionRule20),
    BM_RULE_ROW(21, "21", "V", "Enforce name format of local variables", DescriptionRule21),
    BM_RULE_ROW(22, "22", "V", "Enforce name format of \"interface\"", DescriptionRule22),
    BM_RULE_ROW(23, "23", "V", "Enforce name format of method parameters", DescriptionRule23),
    BM_RULE_ROW(24, "24", "V", "Enforce name format on exceptions", DescriptionRule24),
    BM_RULE_ROW(25, "25", "V", "Enforce name format of \"static\" field", DescriptionRule25),
    BM_RULE_ROW(26, "26", "V", "Enforce name format of static methods", DescriptionRule26),
    BM_RULE_ROW(31, "28", "V", "Close stream in \"finally\" block", DescriptionRule31),
    BM_RULE_ROW(34, "31", "V", "Explicitly initialize all \"static\" fields", DescriptionRule34),
    BM_RULE_ROW(41, "33", "I", "Bad tag in Javadoc comments", DescriptionRule41),
    BM_RULE_ROW(53, "37", "PV", "Each for stmt should have a block", DescriptionRule53),
    BM_RULE_ROW(54, "38", "PV", "Avoid dangling \"else\" statements", DescriptionRule54),
    BM_RULE_ROW(60, "39", "PV", "Avoid for-statements with empty body ", DescriptionRule60),
    BM_RULE_ROW(63, "42", "PV", "Avoid if-statements with empty body ", DescriptionRule63),
    BM_RULE_ROW(65, "44", "I", "Use abbreviated assignment operator", DescriptionRule65),
    BM_RULE_ROW(68, "47", "I", "Put 'main()' method last", DescriptionRule68),
    BM_RULE_ROW(69, "48", "I", "Use conventional variable names", DescriptionRule69),
    BM_RULE_ROW(70, "49", "PV", "Avoid using method parameter names that conflict with class member names",
                DescriptionRule70),
    BM_RULE_ROW(72, "51", "I", "Names of classes which inherit from Exception should end with Exception",
                DescriptionRule72),
    BM_RULE_ROW(73, "52", "V", "Never throw Class 'Exception' directly", DescriptionRule73),
    BM_RULE_ROW(75, "54", "I", "Order group members with same name together", DescriptionRule75),
    BM_RULE_ROW(76, "55", "PV", "Don't cast primitive datatypes to lower precision", DescriptionRule76),
    BM_RULE_ROW(78, "57", "V", "Don't use text labels in \"switch\" statement", DescriptionRule78),
    BM_RULE_ROW(81, "60", "PV", "Do not use embedded assignments", DescriptionRule81),
    BM_RULE_ROW(85, "64", "V", "Don't confuse \"+\" operator for String concatenation", DescriptionRule85),
    BM_RULE_ROW(86, "65", "PV", "Never \"throw\" an 'Error' directly", DescriptionRule86),
    BM_RULE_ROW(96, "75", "I", "Take care with \"interface\" attributes", DescriptionRule96),
    BM_RULE_ROW(97, "76", "V", "Close stream at end of visibility", DescriptionRule97),
};
#undef BM_RULE_ROW

constexpr bool rowsInIdOrder()
{
    for (size_t i = 0; i < std::size(Rows); ++i)
        if (Rows[i].id != static_cast<RuleId>(i))
            return false;
    return true;
}
static_assert(std::size(Rows) == RuleCount && rowsInIdOrder(), "one row per rule, in the order of RuleId");

}  // namespace

const RuleRow& ruleRow(RuleId id) { return Rows[static_cast<size_t>(id)]; }

std::span<const RuleRow> ruleTable() { return Rows; }
