// Tests of the Javadoc comment model: tag codes and names, titles, tag lists and text pieces.
#include "DocNode.h"

#include <cwchar>

#include "SemcoreTestSupport.h"

namespace {

// Checks the Javadoc nodes through their public calls, mostly with tables of inputs and expected
// results. The two tests of shared words watch the arena's text count or compare pointers, since
// equal contents alone can't show whether a text is shared. The table of shared words lasts for
// the whole process, so words added by one test are still there for the next. Nodes made with new
// are often left undeleted, and a node's destructor doesn't delete its children.
class SemcoreDocNode : public SemcoreTest { };

TEST_F(SemcoreDocNode, TagCodesAndNames)
{
    // The first thirty rows cover each word of the code table. Their names show that just codes 1
    // to 8 have one of their own.
    struct Row {
        const char* word;
        DocTagCode code;
        const char* name;
    } rows[] = {
        {"@see", 1, "SEE"},
        {"@version", 2, "VERSION"},
        {"@author", 3, "AUTHOR"},
        {"@param", 4, "PARAM"},
        {"@return", 5, "RETURN"},
        {"@exception", 6, "EXCEPTION"},
        {"@throws", 6, "EXCEPTION"},
        {"@deprecated", 7, "DEPRECATED"},
        {"@since", 8, "SINCE"},
        {"@serial", 9, "BAD"},
        {"@serialData", 10, "BAD"},
        {"@serialField", 10, "BAD"},
        {"@category", 12, "BAD"},
        {"@cat", 12, "BAD"},
        {"@list", 12, "BAD"},
        {"@example", 12, "BAD"},
        {"@tutorial", 12, "BAD"},
        {"@index", 12, "BAD"},
        {"@exclude", 12, "BAD"},
        {"@hide", 12, "BAD"},
        {"@obsolete", 12, "BAD"},
        {"@beaninfo", 12, "BAD"},
        {"@pre", 13, "BAD"},
        {"@preconditions", 13, "BAD"},
        {"@post", 13, "BAD"},
        {"@postconditions", 13, "BAD"},
        {"@concurrency", 13, "BAD"},
        {"@assert", 13, "BAD"},
        {"@verbose", 13, "BAD"},
        {"@invariant", 13, "BAD"},
        // Exact words only: other capitals, prefixes and extensions are unknown.
        {"@Param", 0, "BAD"},
        {"@PARAM", 0, "BAD"},
        {"@seealso", 0, "BAD"},
        {"@se", 0, "BAD"},
        {"see", 0, "BAD"},
        {"@", 0, "BAD"},
        {"", 0, "BAD"},
        {"@link", 0, "BAD"},
    };
    for (const Row& row : rows) {
        DocTagNode* tag = new DocTagNode(row.word, nullptr, "Doc.java", 9);
        EXPECT_EQ(row.code, tag->getTag()) << row.word;
        EXPECT_EQ(row.name, tag->getTagAsString()) << row.word;
        // Widening char by char is enough here, as the words in the rows are plain ASCII.
        std::wstring wide(row.word, row.word + std::strlen(row.word));
        EXPECT_EQ(wide, tag->getTagText());
        delete tag;
    }
    EXPECT_EQ(0, DocTagNode::codeOf(nullptr));
}

// The tags of one word read one shared wide text, which outlives a release of the node arena; a word
// too long to share is the tag's own copy in the arena's text pool.
TEST_F(SemcoreDocNode, TagWordsAreSharedAcrossTagsAndArenaReleases)
{
    // The later counts are compared with this starting value, so texts already in the pool don't
    // matter.
    std::size_t textsBefore = ParseTreeComponent::getTextCount();
    std::vector<DocTagNode*> tags;
    // Odd indexes get "@param" and even ones "@xsl.usage", a word without a code: sharing doesn't
    // depend on the code table.
    for (int i = 0; i < 1000; ++i)
        tags.push_back(new DocTagNode(i % 2 ? "@param" : "@xsl.usage", nullptr, "D.java", i));
    // A thousand tags took no text from the pool, because both words live in the shared table.
    EXPECT_EQ(textsBefore, ParseTreeComponent::getTextCount());
    // These compare addresses, not contents: tags 1 and 999 read the very same text, while tag 0
    // reads another.
    EXPECT_EQ(tags[1]->getTagText(), tags[999]->getTagText());
    EXPECT_NE(tags[0]->getTagText(), tags[1]->getTagText());
    const wchar_t* param = tags[1]->getTagText();
    EXPECT_EQ(std::wstring(L"@xsl.usage"), tags[998]->getTagText());
    EXPECT_STREQ("@param", DocTagNode::sharedWord("@param"));
    // The temporary string has its own address, so equal results show that the lookup goes by
    // content.
    EXPECT_EQ(DocTagNode::sharedWord("@param"), DocTagNode::sharedWord(std::string("@param").c_str()));
    EXPECT_EQ(nullptr, DocTagNode::sharedWord(nullptr));
    // A byte above 127 must widen to the single code 0xE9 and not to a negative value.
    DocTagNode* high = new DocTagNode("@caf\xE9", nullptr, "D.java", 1);
    EXPECT_EQ(std::wstring(L"@caf\u00e9"), high->getTagText());
    delete high;

    // The word has 101 characters, over the limit of 64, so it is refused and the tag takes one
    // pool text of its own.
    std::string longWord = "@" + std::string(100, 'x');
    EXPECT_EQ(nullptr, DocTagNode::sharedWord(longWord.c_str()));
    DocTagNode* own = new DocTagNode(longWord.c_str(), nullptr, "D.java", 1);
    EXPECT_EQ(textsBefore + 1, ParseTreeComponent::getTextCount());
    EXPECT_EQ(std::wstring(longWord.begin(), longWord.end()), own->getTagText());
    // Deleting the tag gives its copy back, which brings the count down to the starting value.
    delete own;
    EXPECT_EQ(textsBefore, ParseTreeComponent::getTextCount());
    for (DocTagNode* tag : tags)
        delete tag;

    // A release drops every node and text of the arena; the shared word stays.
    ParseTreeComponent::disconnect();
    // The arena is connected again before the next node is created.
    ParseTreeComponent::connect();
    DocTagNode* later = new DocTagNode("@param", nullptr, "D.java", 2);
    // The same address as before the release, so the text was neither freed nor made anew.
    EXPECT_EQ(param, later->getTagText());
    EXPECT_EQ(std::wstring(L"@param"), param);
    delete later;
}

// The shared table is bounded: past its size, tags keep their own copies, which read right.
TEST_F(SemcoreDocNode, TagWordsPastTheSharedTableKeepTheirOwnCopies)
{
    // The table holds 256 words at most, so at least 144 of these 400 tags must keep their own
    // copies, whatever earlier tests have shared.
    std::vector<DocTagNode*> tags;
    for (int i = 0; i < 400; ++i) {
        std::string word = "@w" + std::to_string(i);
        tags.push_back(new DocTagNode(word.c_str(), nullptr, "D.java", i));
    }
    // The table is full well before the last word, so this one finds no room.
    EXPECT_EQ(nullptr, DocTagNode::sharedWord("@w399"));
    for (int i = 0; i < 400; ++i) {
        // The word is built again because the string passed to the constructor is long gone; the
        // tag must not depend on it.
        std::string word = "@w" + std::to_string(i);
        EXPECT_EQ(std::wstring(word.begin(), word.end()), tags[static_cast<size_t>(i)]->getTagText()) << i;
        delete tags[static_cast<size_t>(i)];
    }
}

TEST_F(SemcoreDocNode, NodesAnswerTheirCodesCategoriesAndPositions)
{
    DocStringNode* header = new DocStringNode("Header.");
    DocStringNode* text = new DocStringNode("the count");
    DocTagNode* tag = new DocTagNode("@param", text, "Doc.java", 12);
    DocTagList* tags = new DocTagList(tag, nullptr);
    DocNode* doc = new DocNode(header, tags, true, "Doc.java", 10);
    // The list cell is the odd one out: it belongs to no category, not even DocMeta.
    struct Row {
        Node* node;
        int code;
        bool documentation;
    } rows[] = {{doc, 121, true}, {tag, 122, true}, {tags, 123, false}, {header, 124, true}};
    for (const Row& row : rows) {
        EXPECT_EQ(row.code, row.node->getCode());
        // Going through all categories also proves that a node answers true to DocMeta alone.
        for (int c = 0; c < TreeMetaCodeCount; ++c)
            EXPECT_EQ(row.documentation && c == DocMeta, row.node->isA(static_cast<TreeMetaCode>(c)));
        EXPECT_EQ(nullptr, row.node->getId());
        EXPECT_EQ(nullptr, row.node->getType());
    }
    EXPECT_EQ(header, doc->getHeader());
    EXPECT_EQ(tags, doc->getTagList());
    EXPECT_TRUE(doc->javadocEnd());
    EXPECT_EQ(10, doc->getLine());
    EXPECT_EQ("Doc.java", doc->getFile());
    EXPECT_EQ(12, tag->getLine());
    EXPECT_EQ(12, tag->getSourceInfo().line);
    EXPECT_EQ(text, tag->getComment());
}

TEST_F(SemcoreDocNode, TitleIsTheFirstSentenceWithoutItsPeriod)
{
    // The cut is at the first period wherever it stands: a leading one gives an empty title, and
    // one inside a number ends the title too.
    struct Row {
        const char* header;
        const char* title;
    } rows[] = {
        {"Counts the lines. Blank lines count too.", "Counts the lines"},
        {".starts with a period", ""},
        {"No period at all", "No period at all"},
        {"", ""},
        {"Version 1.2 of it", "Version 1"},
    };
    for (const Row& row : rows) {
        // The DocNode is a local object; its destructor leaves the header piece alone.
        DocNode doc(new DocStringNode(row.header), nullptr, false, "Doc.java", 1);
        EXPECT_EQ(row.title, doc.getTitle()) << row.header;
    }
    DocNode noHeader(nullptr, nullptr, false, "Doc.java", 1);
    EXPECT_EQ("", noHeader.getTitle());
    EXPECT_EQ(nullptr, noHeader.getTagList());
}

TEST_F(SemcoreDocNode, TagListLengthIndexingAndAppend)
{
    DocTagNode* a = new DocTagNode("@see", nullptr, "D.java", 1);
    DocTagNode* b = new DocTagNode("@param", nullptr, "D.java", 2);
    DocTagNode* c = new DocTagNode("@return", nullptr, "D.java", 3);
    DocTagList* list = new DocTagList(a, nullptr);
    // Two cells are linked in one call, so append must take over the rest of the chain as well as
    // its first cell.
    list->append(new DocTagList(b, new DocTagList(c, nullptr)));
    list->append(nullptr);
    EXPECT_EQ(3, DocTagList::getLength(list));
    EXPECT_EQ(0, DocTagList::getLength(nullptr));
    // Both 3 and 5 run past the end and give null, while -1 never enters the loop and gives the
    // first tag.
    struct Row {
        int n;
        DocTagNode* tag;
    } rows[] = {{0, a}, {1, b}, {2, c}, {3, nullptr}, {5, nullptr}, {-1, a}};
    for (const Row& row : rows)
        EXPECT_EQ(row.tag, list->getNth(row.n)) << row.n;
    const DocTagList* constList = list;
    EXPECT_EQ(c, constList->getNth(2));
    // A cell without a tag is kept.
    DocTagList* empty = new DocTagList(nullptr, nullptr);
    EXPECT_EQ(nullptr, empty->getValue());
    list->append(empty);
    // Length counts cells, not tags, so the cell with a null tag makes it 4.
    EXPECT_EQ(4, DocTagList::getLength(list));
}

TEST_F(SemcoreDocNode, TextPiecesJoinWithOneSpace)
{
    // The space is added even beside an empty text, so two empty pieces join to a single space.
    struct Row {
        const char* first;
        const char* second;
        const char* joined;
    } rows[] = {{"a", "b", "a b"}, {"a", "", "a "}, {"", "b", " b"}, {"", "", " "}};
    for (const Row& row : rows) {
        DocStringNode* text = new DocStringNode(row.first);
        text->append(new DocStringNode(row.second));
        EXPECT_EQ(row.joined, text->getValue());
    }
    DocStringNode* chain = new DocStringNode("one");
    chain->append(new DocStringNode("two"));
    chain->append(new DocStringNode("three"));
    EXPECT_EQ("one two three", chain->getValue());
    // Appending a piece to itself reads the old text twice, which works only while that text is
    // not yet freed.
    chain->append(chain);
    EXPECT_EQ("one two three one two three", chain->getValue());
    chain->append(nullptr);
    EXPECT_EQ("one two three one two three", chain->getValue());
}

}  // namespace
