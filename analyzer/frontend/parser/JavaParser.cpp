// JavaParser: construction, parsing a file or stream, posting diagnostics, literal values, trace output.
#include "JavaParser.h"

#include "ConstantNode.h"
#include "Files.h"
#include "JavaParseEngine.h"
#include "JavaMessageStrategy.h"
#include "SyntaxTree.h"
#include "JavaParserMessage.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <algorithm>
#include <limits>
#include <new>

namespace {

// The wide text as a narrow string: each code below 256 as one byte (the lexer delivers only those).
std::string narrow(const wchar_t* text)
{
    std::string result;
    for (; *text != 0; ++text)
        result.push_back(static_cast<char>(static_cast<unsigned char>(*text)));
    return result;
}

// The wide text in Java's printable form: codes 32..126 as they are, others as \uXXXX.
std::string printable(const wchar_t* text, int length)
{
    std::string result;
    char escape[16];
    for (int i = 0; i < length && text[i] != 0; ++i) {
        wchar_t c = text[i];
        if (c >= 32 && c <= 126) {
            result.push_back(static_cast<char>(c));
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            result += escape;
        }
    }
    return result;
}

int hexValue(wchar_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The engine of a parser made without one: no class path, and no search for sources, so that a name
// that is not found stays a placeholder and nothing but the parsed file is read. The parser parses the
// file itself; the engine's own parse and resolve loops never run.
class StandaloneEngine : public JavaParseEngine {
public:
    StandaloneEngine(JavaMessageStrategy& handler, const JavaParserSettings& settings)
        : JavaParseEngine(handler, parseOnly(), false, false)
    {
        parserWarnings(settings.parserWarnings);
        doJavaDoc(settings.doJavaDoc);
    }
    bool checkForSource(const Identifier*) override { return false; }

private:
    // Stateless: one serves every standalone engine.
    static TreeResolver& parseOnly()
    {
        static NoResolution none;
        return none;
    }
};

}  // namespace

int JavaParser::traceLevel()
{
    static const int level = [] {
        const char* value = std::getenv("YYDEBUG");
        return value == nullptr ? 0 : value[0] - '0';
    }();
    return level;
}

JavaParser::JavaParser(JavaParseEngine& engine)
    : _errorHandler(engine.getErrorHandler()), _lexer(*this), _engine(engine), _symbolTable(engine)
{
    _yydebug = traceLevel();
    yystack = initialStack_;
    yystacksize = initialStackSize;
    stackAllocated_ = initialStackSize;
    _lexer.setDocCommentsEnabled(engine.doJavaDoc());
}

JavaParser::JavaParser(JavaMessageStrategy& errorHandler, const JavaParserSettings& settings)
    : ownedEngine_(std::make_unique<StandaloneEngine>(errorHandler, settings)), _errorHandler(errorHandler),
      _lexer(*this), _engine(*ownedEngine_), _symbolTable(*ownedEngine_)
{
    _yydebug = traceLevel();
    yystack = initialStack_;
    yystacksize = initialStackSize;
    stackAllocated_ = initialStackSize;
    _lexer.setDocCommentsEnabled(settings.doJavaDoc);
}

JavaParser::~JavaParser() { releaseStacks(); }

void JavaParser::releaseStacks()
{
    if (yystack != initialStack_)
        delete[] yystack;
}

bool JavaParser::parse(const std::string& fileName)
{
    _fileName = fileName;
    int errorsBefore = errorsPosted_;
    // The file's bytes go to the lexer in one read, without a stream.
    if (!_lexer.restartFile(fileName)) {
        // A file that opens but is no regular file, or is too large, says so: its name alone would not.
        int error = _lexer.fileError();
        std::string reason = error == Files::notRegularFile || error == Files::tooLarge
                                 ? ": " + Files::readErrorText(error, InputStream::maxFileBytes)
                                 : std::string();
        _errorHandler.post(JavaMessage::create(true, "Unable to open: " + fileName + reason), false, "");
        _fileName = std::string();
        return false;
    }
    bool result = parseInput(errorsBefore);
    _fileName = std::string();
    return result;
}

bool JavaParser::parse(std::istream& in)
{
    int errorsBefore = errorsPosted_;
    _lexer.yyrestart(&in);
    return parseInput(errorsBefore);
}

bool JavaParser::parseInput(int errorsBefore)
{
    // The file fails when its own parse posts an error or gives up, whatever earlier files did.
    _package = nullptr;
    typeDeclarations_ = false;
    _chainTails.clear();
    int result = yyparse();
    _chainTails.clear();
    linesRead_ = _lexer.getLine();
    return result == 0 && errorsPosted_ == errorsBefore;
}

void JavaParser::yyerror(const char* text) { _error(text); }

void JavaParser::_error(const std::string& text) const
{
    ++errorsPosted_;
    _errorHandler.post(JavaParserMessage::create(true, this, text), false, "");
}

void JavaParser::_error(std::ostringstream& text) const { _error(text.str()); }

void JavaParser::_warning(const std::string& text) const
{
    // The last warning is the reason should an action give up the parse.
    failure_ = text;
    failureShown_ = _engine.parserWarnings();
    if (!_engine.parserWarnings())
        return;
    _errorHandler.post(JavaParserMessage::create(false, this, text), false, "");
}

void JavaParser::_warning(std::ostringstream& text) const { _warning(text.str()); }

int JavaParser::reallocStack()
{
    // The capacity grows in steps of 500 entries; the arrays behind it grow geometrically, so that very
    // deep nesting costs linear rather than quadratic copying.
    int capacity = yystacksize + initialStackSize;
    if (capacity > stackAllocated_) {
        if (stackAllocated_ > std::numeric_limits<int>::max() / 2)
            return 0;
        int allocate = std::max(capacity, stackAllocated_ * 2);
        ParseStackEntry* entries = new (std::nothrow) ParseStackEntry[static_cast<size_t>(allocate)];
        if (entries == nullptr)
            return 0;
        std::copy(yystack, yystack + yystacksize, entries);
        releaseStacks();
        yystack = entries;
        stackAllocated_ = allocate;
    }
    yystacksize = capacity;
    return 1;
}

int getDigit(wchar_t ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    static const wchar_t firstOfRange[] = {0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66,
                                           0x0BE7, 0x0C66, 0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x1040};
    static const wchar_t lastOfRange[] = {0x0669, 0x06F9, 0x096F, 0x09EF, 0x0A6F, 0x0AEF, 0x0B6F,
                                          0x0BEF, 0x0C6F, 0x0CEF, 0x0D6F, 0x0E59, 0x0ED9, 0x1049};
    for (size_t i = 0; i < sizeof firstOfRange / sizeof firstOfRange[0]; ++i)
        if (ch >= firstOfRange[i] && ch <= lastOfRange[i])
            return ch - firstOfRange[i];
    return 0;  // not a digit: the lexer never hands one over
}

// The conversions wrap in 32 bits: unsigned arithmetic keeps the wrap defined.
int JavaParser::decStringToInteger(const wchar_t* text)
{
    uint32_t value = 0;
    for (; *text != 0; ++text)
        value = value * 10u + static_cast<uint32_t>(getDigit(*text));
    return static_cast<int32_t>(value);
}

int JavaParser::octalStringToInteger(const wchar_t* text)
{
    uint32_t value = 0;
    for (; *text != 0; ++text)
        value = value * 8u + static_cast<uint32_t>(getDigit(*text));
    return static_cast<int32_t>(value);
}

int JavaParser::hexStringToInteger(const wchar_t* text)
{
    uint32_t value = 0;
    if (text[0] == 0 || text[1] == 0)
        return 0;
    for (text += 2; *text != 0; ++text) {
        wchar_t ch = *text;
        int digit;
        if (ch >= 'A' && ch <= 'Z')
            digit = ch - 55;
        else if (ch >= 'a' && ch <= 'z')
            digit = ch - 87;
        else
            digit = getDigit(ch);
        value = value * 16u + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

Node* JavaParser::makeIntegralConstant(const wchar_t* text, int radix) const
{
    size_t length = std::wcslen(text);
    if (length > 0 && (text[length - 1] == 'l' || text[length - 1] == 'L'))
        return new LongConstant(text);
    int value = radix == 16  ? hexStringToInteger(text)
                : radix == 8 ? octalStringToInteger(text)
                             : decStringToInteger(text);
    return new IntConstant(value, text, _fileName, static_cast<int>(currentLine()));
}

int JavaParser::characterConstantToChar(const wchar_t* text) const
{
    if (text[0] == 0 || text[1] == 0)
        return 0;
    if (text[1] != '\\')
        return text[1];
    switch (text[2]) {
    case 'b': return 8;
    case 't': return 9;
    case 'n': return 10;
    case 'f': return 12;
    case 'r': return 13;
    case '"': return 34;
    case '\'': return 39;
    case '\\': return 92;
    case 'u': {
        // Four characters after the u; stop at the end of the text, never past it.
        int value = 0;
        for (int i = 3; i <= 6 && text[i] != 0; ++i) {
            int digit = hexValue(text[i]);
            if (digit >= 0)
                value = value * 16 + digit;
        }
        return value;
    }
    default: break;
    }
    if (text[2] >= '0' && text[2] <= '7') {
        int value = 0;
        int digits = 0;
        for (int i = 2; text[i] >= '0' && text[i] <= '7'; ++i, ++digits)
            value = (value * 8 + (text[i] - '0')) & 0xFFFF;
        if (digits <= 3 && value <= 255)
            return value;
        _warning("Bad escape sequnce: " + narrow(text));
        return 0;
    }
    _warning("Bad escape sequence: " + narrow(text));
    return 0;
}

void JavaParser::yyDebugIndent(int depth)
{
    for (int i = 0; i < depth; ++i)
        std::fputs("| ", stdout);
}

void JavaParser::yyDebugReduce(int, int, const char* rule, int depth, int count)
{
    if (count > 1) {
        yyDebugIndent(depth);
        for (int i = 0; i < count - 1; ++i)
            std::fputs("+-", stdout);
        std::fputs("+\n", stdout);
        yyDebugIndent(depth);
        std::fputs("|\n", stdout);
    }
    yyDebugIndent(depth);
    for (const char* p = rule; *p != 0 && *p != ' '; ++p)
        std::fputc(*p, stdout);
    std::fputc('\n', stdout);
}

void JavaParser::yyDebugShiftLexeme(int, int, const char* name, int depth)
{
    yyDebugIndent(depth);
    _lexer.putChar(0);
    std::printf("%s <-- '%s'\n", name, printable(_lexer.yytext(), _lexer.yyleng()).c_str());
}

void JavaParser::yyDebugLookAhead(int, int haveText, const char* name, int depth)
{
    yyDebugIndent(depth);
    std::string text;
    if (haveText != 0) {
        _lexer.putChar(0);
        text = printable(_lexer.yytext(), _lexer.yyleng());
    }
    std::printf("          .... look ahead at %s   '%s'\n", name, text.c_str());
}

void JavaParser::yyDebugDiscardState(int, int depth)
{
    if (depth == 0) {
        std::fputs("discarding state\n", stdout);
    } else if (depth < 0) {
        std::fputs("no more states to discard: parser will abort\n", stdout);
    } else {
        yyDebugIndent(depth - 1);
        std::fputs("+-+  discarding state\n", stdout);
        yyDebugIndent(depth - 1);
        std::fputs("|\n", stdout);
    }
}

void JavaParser::yyDebugDiscardToken(int, int, const char* name, int depth)
{
    yyDebugIndent(depth);
    std::printf("discarding token %s\n", name);
}

void JavaParser::yyDebugShiftErrorLexeme(int, int, int depth)
{
    yyDebugIndent(depth);
    std::fputs("error\n", stdout);
}
