// Javadoc comment nodes: the comment, its tag list, its tags with their codes, and text pieces.
#include "DocNode.h"

#include <cstring>
#include <memory>
#include <vector>

#include "AbstractVisitor.h"
#include "Firewall.h"

// Builds and reads the Javadoc nodes of the parse tree. A tag's constructor looks its word up in a
// fixed table for the numeric code and in a process-wide table for the wide text, and copies the
// text into the arena's pool when the word can't be shared. Tag lists are singly linked cells
// walked from the front, and text pieces are pool copies rebuilt on each append. A visit calls the
// one matching visitor method and doesn't walk the children.
DocNode::DocNode(DocStringNode* header, DocTagList* tags, bool end, std::string file, int line)
    : header_(header), tags_(tags), position_(std::move(file), line), end_(end)
{ }

void DocNode::visit(AbstractVisitor& v) { v.visitDocNode(this); }

std::string DocNode::getTitle()
{
    if (!header_)
        return std::string();
    std::string text = header_->getValue();
    // Without a period find returns npos and substr keeps everything; "Version 1.2 of it" is cut
    // at index 9, giving "Version 1".
    return text.substr(0, text.find('.'));
}

// ---------------------------------------------------------------------------------------------------------

namespace {
struct TagWord {
    const char* word;
    DocTagCode code;
};

// Several words may share a code, so a code doesn't lead back to its word; the tag's text does.
// The words are distinct, so the order of rows doesn't matter.
constexpr TagWord TagWords[] = {
    {"@see", 1},          {"@version", 2},
    {"@author", 3},       {"@param", 4},
    {"@return", 5},       {"@exception", 6},
    {"@throws", 6},       {"@deprecated", 7},
    {"@since", 8},        {"@serial", 9},
    {"@serialData", 10},  {"@serialField", 10},
    {"@category", 12},    {"@cat", 12},
    {"@list", 12},        {"@example", 12},
    {"@tutorial", 12},    {"@index", 12},
    {"@exclude", 12},     {"@hide", 12},
    {"@obsolete", 12},    {"@beaninfo", 12},
    {"@pre", 13},         {"@preconditions", 13},
    {"@post", 13},        {"@postconditions", 13},
    {"@concurrency", 13}, {"@assert", 13},
    {"@verbose", 13},     {"@invariant", 13},
};
}  // namespace

DocTagCode DocTagNode::codeOf(const char* word)
{
    if (!word)
        return 0;
    for (const TagWord& tag : TagWords)
        if (std::strcmp(tag.word, word) == 0)
            return tag.code;
    return 0;
}

namespace {

// A tag word in both widths. The wide form widens each byte to one code (0 to 255), as the lexer
// widens source bytes.
struct SharedTagWord {
    std::string narrow;
    std::wstring wide;
};

// Bounds of the shared table: a comment can hold any word after an at sign.
constexpr size_t MaxSharedWords = 256;
// Counted without the terminating zero: a word of 64 bytes is still shared, one of 65 is not.
constexpr size_t MaxSharedWordLength = 64;

// Made on first use and never destroyed: tags may be destroyed at any time, also during exit. Like the
// node arena, it serves one parsing thread at a time.
std::vector<std::unique_ptr<SharedTagWord>>& sharedTagWords()
{
    // The vector holds pointers so that its growth never moves a SharedTagWord; tags keep raw
    // pointers into the strings.
    static auto* words = new std::vector<std::unique_ptr<SharedTagWord>>();
    return *words;
}

const SharedTagWord* findOrShare(const char* word)
{
    std::vector<std::unique_ptr<SharedTagWord>>& words = sharedTagWords();
    // The search comes before the limits, so words already shared are still found once the table
    // is full.
    for (const std::unique_ptr<SharedTagWord>& shared : words)
        if (shared->narrow == word)
            return shared.get();
    size_t length = std::strlen(word);
    if (length > MaxSharedWordLength || words.size() >= MaxSharedWords)
        return nullptr;
    auto shared = std::make_unique<SharedTagWord>();
    shared->narrow.assign(word, length);
    // The cast keeps bytes above 127 positive: 0xE9 becomes 233, where a signed char would widen
    // to a negative value.
    for (size_t i = 0; i < length; ++i)
        shared->wide.push_back(static_cast<unsigned char>(word[i]));
    words.push_back(std::move(shared));
    return words.back().get();
}

}  // namespace

// Asking for a word also adds it to the table if there is room.
const char* DocTagNode::sharedWord(const char* word)
{
    const SharedTagWord* shared = word ? findOrShare(word) : nullptr;
    return shared ? shared->narrow.c_str() : nullptr;
}

DocTagNode::DocTagNode(const char* word, DocStringNode* comment, std::string file, int line)
    : comment_(comment), code_(codeOf(word)), ownsText_(false), position_(std::move(file), line)
{
    if (const SharedTagWord* shared = findOrShare(word ? word : "")) {
        tagText_ = shared->wide.c_str();
        return;
    }
    size_t length = std::strlen(word);
    // The size is in bytes, with one extra wide character for the terminator.
    auto* text = static_cast<wchar_t*>(ParseTreeComponent::allocateText(sizeof(wchar_t) * (length + 1)));
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<unsigned char>(word[i]);
    text[length] = 0;
    tagText_ = text;
    ownsText_ = true;
}

DocTagNode::~DocTagNode()
{
    // A shared word belongs to the table and other tags may be reading it, so only an own copy
    // goes back to the pool.
    if (ownsText_)
        ParseTreeComponent::freeText(const_cast<wchar_t*>(tagText_));
}

void DocTagNode::visit(AbstractVisitor& v) { v.visitDocTagNode(this); }

std::string DocTagNode::getTagAsString() const
{
    // "BAD" doesn't mean an unknown word: "@serial" has code 9 and still ends up there, as do
    // codes 10, 12 and 13.
    switch (code_) {
    case 1: return "SEE";
    case 2: return "VERSION";
    case 3: return "AUTHOR";
    case 4: return "PARAM";
    case 5: return "RETURN";
    case 6: return "EXCEPTION";
    case 7: return "DEPRECATED";
    case 8: return "SINCE";
    default: return "BAD";
    }
}

// ---------------------------------------------------------------------------------------------------------

DocTagList::DocTagList(DocTagNode* tag, DocTagList* next) : value_(tag), next_(next)
{
    (Firewall::assert)(tag != nullptr, __FILE__, __LINE__, "DocTagList");
}

void DocTagList::visit(AbstractVisitor& v) { v.visitDocTagList(this); }

void DocTagList::append(DocTagList* more)
{
    if (!more)
        return;
    // The walk needs a chain that ends. Appending a list that already shares cells with this one
    // would close a loop, and getLength would then never return.
    DocTagList* last = this;
    while (last->next_)
        last = last->next_;
    last->next_ = more;
}

int DocTagList::getLength(const DocTagList* list)
{
    int length = 0;
    for (; list; list = list->next_)
        ++length;
    return length;
}

DocTagNode* DocTagList::getNth(int n)
{
    DocTagList* cell = this;
    for (int i = 0; i < n && cell; ++i)
        cell = cell->next_;
    return cell ? cell->value_ : nullptr;
}

// Dropping const is harmless here because the other overload only reads the cells.
const DocTagNode* DocTagList::getNth(int n) const { return const_cast<DocTagList*>(this)->getNth(n); }

// ---------------------------------------------------------------------------------------------------------

namespace {
char* copyText(const char* first, const char* second = nullptr)
{
    size_t a = std::strlen(first);
    // b counts the joining space plus the second text: "a" and "b" give a = 1 and b = 2, so 4
    // bytes hold "a b" and its zero.
    size_t b = second ? std::strlen(second) + 1 : 0;
    char* text = static_cast<char*>(ParseTreeComponent::allocateText(a + b + 1));
    std::memcpy(text, first, a);
    if (second) {
        text[a] = ' ';
        std::memcpy(text + a + 1, second, b - 1);
    }
    text[a + b] = 0;
    return text;
}
}  // namespace

// A null text becomes an empty one, so text_ always points to a pool text.
DocStringNode::DocStringNode(const char* text) : text_(copyText(text ? text : "")) { }

DocStringNode::~DocStringNode() { ParseTreeComponent::freeText(text_); }

void DocStringNode::visit(AbstractVisitor& v) { v.visitDocStringNode(this); }

void DocStringNode::append(DocStringNode* more)
{
    if (!more)
        return;
    // The joined text is built before the old one is freed, because more may be this very node.
    char* joined = copyText(text_, more->text_);
    ParseTreeComponent::freeText(text_);
    text_ = joined;
}

BM_ASSERT_NODE_SIZE(DocNode);
BM_ASSERT_NODE_SIZE(DocTagNode);
BM_ASSERT_NODE_SIZE(DocTagList);
BM_ASSERT_NODE_SIZE(DocStringNode);
