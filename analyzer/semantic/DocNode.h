// The Javadoc comment model: a DocNode per comment (header text and tag list), DocTagList cells, a
// DocTagNode per tag (word, code and the text after it) and DocStringNode text pieces. All are nodes of
// the node arena; their texts come from the arena's text pool, so a released arena takes them along. A
// destructor frees only what its node owns itself (texts), never child nodes.
#pragma once

#include <cstdint>
#include <string>

#include "Node.h"

class DocStringNode;
class DocTagList;

// Tag codes: 1 @see, 2 @version, 3 @author, 4 @param, 5 @return, 6 @exception/@throws, 7 @deprecated,
// 8 @since, 9 @serial, 10 @serialData/@serialField, 12 the category words, 13 the contract words; 0 any
// other word. Code 11 is never produced.
using DocTagCode = int32_t;

class DocNode : public Node {
public:
    DocNode(DocStringNode* header, DocTagList* tags, bool end, std::string file, int line);
    int getCode() const override { return NodeCode::DocNode; }
    void visit(AbstractVisitor& v) override;
    bool isA(TreeMetaCode category) const override { return category == DocMeta; }

    // The header's text up to its first "."; the whole text without one; empty without a header.
    virtual std::string getTitle();
    virtual bool javadocEnd() const { return end_; }
    virtual SourceInfo getSourceInfo() { return position_; }
    virtual int getLine() { return position_.line; }
    virtual int getLine() const { return position_.line; }
    virtual std::string getFile() const { return position_.file; }

    DocStringNode* getHeader() const { return header_; }
    DocTagList* getTagList() const { return tags_; }

private:
    DocStringNode* header_;
    DocTagList* tags_;
    SourceInfo position_;
    bool end_;
};

class DocTagNode : public Node {
public:
    // word is the tag word with its at sign, such as "@param"; comment the text after it (may be null).
    // The tag reads its wide word from the shared table (see sharedWord), or else keeps its own copy.
    DocTagNode(const char* word, DocStringNode* comment, std::string file, int line);
    ~DocTagNode() override;
    int getCode() const override { return NodeCode::DocTagNode; }
    void visit(AbstractVisitor& v) override;
    bool isA(TreeMetaCode category) const override { return category == DocMeta; }

    virtual SourceInfo getSourceInfo() { return position_; }
    virtual int getLine() { return position_.line; }
    virtual int getLine() const { return position_.line; }
    virtual std::string getFile() const { return position_.file; }

    DocTagCode getTag() const { return code_; }
    DocStringNode* getComment() const { return comment_; }
    // The wide tag word, such as L"@param".
    const wchar_t* getTagText() const { return tagText_; }
    // "SEE", "VERSION", "AUTHOR", "PARAM", "RETURN", "EXCEPTION", "DEPRECATED", "SINCE"; "BAD" otherwise.
    std::string getTagAsString() const;

    // The code of a tag word (exact, case-sensitive); 0 for an unknown word.
    static DocTagCode codeOf(const char* word);
    // The process's one narrow copy of a tag word, whose wide form every tag of that word reads; null when
    // the word is too long or the table is full (a tag of that word keeps its own wide copy). Comments
    // repeat a handful of words: one text each instead of one per tag. Shared words live until the
    // process ends, across releases of the node arena.
    static const char* sharedWord(const char* word);

private:
    DocStringNode* comment_;
    DocTagCode code_;
    bool ownsText_;  // tagText_ is this tag's copy in the node arena's text pool, not a shared word
    SourceInfo position_;
    const wchar_t* tagText_;
};

// One cell of a tag list; owns neither its tag nor the next cell.
class DocTagList : public Node {
public:
    DocTagList(DocTagNode* tag, DocTagList* next);
    int getCode() const override { return NodeCode::DocTagList; }
    void visit(AbstractVisitor& v) override;

    DocTagNode* getValue() const { return value_; }
    void setValue(DocTagNode* tag) { value_ = tag; }
    DocTagList* getNext() const { return next_; }
    void setNext(DocTagList* next) { next_ = next; }

    // Links more behind the last cell (nothing for null); the lists share cells from then on.
    void append(DocTagList* more);
    static int getLength(const DocTagList* list);
    // The tag of cell n counting this one as 0; null past the end; n <= 0 gives this cell's tag.
    DocTagNode* getNth(int n);
    const DocTagNode* getNth(int n) const;

private:
    DocTagNode* value_;
    DocTagList* next_;
};

class DocStringNode : public Node {
public:
    explicit DocStringNode(const char* text);
    ~DocStringNode() override;
    int getCode() const override { return NodeCode::DocStringNode; }
    void visit(AbstractVisitor& v) override;
    bool isA(TreeMetaCode category) const override { return category == DocMeta; }

    std::string getValue() const { return text_; }
    const char* text() const { return text_; }
    // The text becomes the old text, one space, then more's text (the space even when either is empty).
    void append(DocStringNode* more);

private:
    char* text_;
};
