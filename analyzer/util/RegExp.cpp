// The regular-expression engine: a two-pass compiler to a byte program (one-byte opcodes, two-byte
// relative links) and a backtracking matcher, in the classic small design, behind the RegExp handle.
#include "RegExp.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A node is one opcode byte, a two-byte link to the node that follows it in matching order, and
// then an optional operand. EXACTLY, ANYOF and ANYBUT carry NUL-terminated text; BRANCH, STAR and
// PLUS carry another node. Links are distances from the node itself, forward except for BACK, and
// 0 means no link.
enum Opcode : unsigned char {
    END = 0,
    BOL = 1,
    EOL = 2,
    ANY = 3,
    ANYOF = 4,
    ANYBUT = 5,
    BRANCH = 6,
    BACK = 7,
    EXACTLY = 8,
    NOTHING = 9,
    STAR = 10,
    PLUS = 11,
    // Group n uses OPEN+n and CLOSE+n, so groups 1 to 9 take 21..29 and 31..39. A tenth group
    // would make OPEN+10 equal to CLOSE.
    OPEN = 20,
    CLOSE = 30,
};

// Facts that the parser hands upward: HASWIDTH means the part cannot match the empty string,
// SIMPLE that it is a single one-character node fit to be the operand of STAR or PLUS, SPSTART
// that it begins with a "*" or "?" piece.
enum Flags { WORST = 0, HASWIDTH = 1, SIMPLE = 2, SPSTART = 4 };

constexpr int kGroupSlots = 10;  // slot 0 is the whole match, 1..9 the groups
// Written as the first program byte and checked before matching and substituting; the nodes start
// at byte 1.
constexpr unsigned char kMagic = 0234;
// Keeps the distance between any two nodes within the two bytes of a link.
constexpr long kMaxProgram = 32767;
// Backtracking depth at which a try is given up instead of risking the stack on a huge subject.
constexpr int kMaxDepth = 20000;
// Backtracking steps after which one try, or the whole search, is given up, so that a pathological
// expression cannot hang a run. Ordinary matches stay far below both.
constexpr long kMaxTrySteps = 2000000;
constexpr long kMaxSteps = 100000000;
// Characters that end a run of literal text. "]" is not among them, so outside a set it stands for
// itself.
const char* const kMeta = "^$.[()|?+*\\";

inline unsigned char op(const char* p) { return static_cast<unsigned char>(*p); }
// The high byte comes first: bytes 1 and 4 give 256 + 4 = 260. Without the unsigned casts a byte
// above 127 would count as negative where char is signed.
inline int nextOffset(const char* p)
{
    return (static_cast<unsigned char>(p[1]) << 8) + static_cast<unsigned char>(p[2]);
}
inline char* operand(char* p) { return p + 3; }
inline bool isMult(char c) { return c == '*' || c == '+' || c == '?'; }
// tolower is defined for unsigned char values and EOF, so a negative char has to be converted
// first.
inline char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
inline void lowerInPlace(std::string& text)
{
    for (char& c : text)
        c = lower(c);
}

}  // namespace

// One compiled expression with its compile and match state; shared by RegExp handles.
class RegExpRep {
public:
    RegExpRep(std::string expression, RegExp::ErrorCallback callback, bool quiet = false);
    ~RegExpRep() = default;

    bool hasProgram() const { return _compiled != nullptr; }
    bool execute(const std::string& subject, bool foldCase);
    bool matchIgnoringCase(const std::string& subject);
    void regsub(const char* source, std::string& out);

    // Starts at one for the handle that creates the object; the handle that brings it to zero
    // deletes it.
    int references = 1;
    std::string expression;
    // Owns the text being matched. The match pointers point into this buffer, so it must stay
    // unchanged while execute runs.
    std::string subject;
    std::string lastError;

    // Group texts of the most recent successful match (copies: the subject may change afterwards).
    bool lastSet[kGroupSlots] = {};
    std::string lastText[kGroupSlots];

private:
    struct Compiled {
        const char* startp[kGroupSlots];
        const char* endp[kGroupSlots];
        // The character with which a match must begin, or '\0' when none is known.
        char regstart = '\0';
        bool reganch = false;
        // Points into program, so that vector must not be resized once this is set.
        const char* regmust = nullptr;
        size_t regmlen = 0;
        std::vector<char> program;
    };

    void regcomp(const char* exp);
    char* reg(int paren, int* flagp);
    char* regbranch(int* flagp);
    char* regpiece(int* flagp);
    char* regatom(int* flagp);
    char* regnode(unsigned char opcode);
    void regc(char b);
    void reginsert(unsigned char opcode, char* opnd);
    void regtail(char* p, char* val);
    void regoptail(char* p, char* val);
    char* regnext(char* p);
    bool regexec(const char* string);
    bool regtry(const char* string);
    bool regmatch(char* prog);
    int regrepeat(char* p);
    void regerror(const char* message);
    char* fail(const char* message)
    {
        regerror(message);
        return nullptr;
    }

    // Literal comparisons in the matcher go through here, which lets one program serve both exact
    // and folded matching.
    bool same(char a, char b) const { return _foldCase ? lower(a) == lower(b) : a == b; }
    bool inSet(const char* set, char c) const;
    const char* findChar(const char* s, char c) const;

    RegExp::ErrorCallback _callback;
    bool _quiet;  // errors are only recorded (internal lower-case twin)
    std::unique_ptr<Compiled> _compiled;
    std::unique_ptr<RegExpRep> _lowered;  // the lower-case twin for ignore-case matching
    // Set on the first attempt, so a twin that failed to compile is neither compiled nor reported
    // again.
    bool _loweredTried = false;

    // Compile state.
    const char* _regparse = nullptr;
    int _regnpar = 0;
    // Holds the address of _regdummy during the sizing pass; the emitters test for that address to
    // decide between counting and writing.
    char* _regcode = nullptr;
    long _regsize = 0;
    char _regdummy = 0;

    // Match state.
    const char* _reginput = nullptr;
    const char* _regbol = nullptr;
    bool _foldCase = false;
    int _depth = 0;
    long _steps = 0;
    long _trySteps = 0;
    bool _exhausted = false;  // a limit was hit: the whole search gives up
};

RegExpRep::RegExpRep(std::string expr, RegExp::ErrorCallback callback, bool quiet)
    : expression(std::move(expr)), _callback(callback), _quiet(quiet)
{
    // The parser keeps a pointer into its text, so it gets the member, not the parameter that was
    // moved from.
    regcomp(expression.c_str());
}

// Comes back to the caller when quiet or when a callback is set, and ends the program otherwise.
// Callers therefore still have to return a failure of their own.
void RegExpRep::regerror(const char* message)
{
    lastError = message;
    if (_quiet)
        return;
    if (_callback) {
        _callback(message);
        return;
    }
    std::fflush(stdout);
    std::fprintf(stderr, "RegExpRep::regerror called: %s\n\toriginal regex: '%s'\n\tlast match: '%s'\nexiting ...\n",
                 message, expression.c_str(), subject.c_str());
    std::fflush(stderr);
    std::exit(1);
}

// Runs the same parser twice, first to count bytes and then to write into a buffer of exactly that
// size. Both passes must take the same path through the parser. _compiled is assigned at the very
// end, so after an error hasProgram is false.
void RegExpRep::regcomp(const char* exp)
{
    int flags = 0;
    // Sizing pass: nothing is written, only counted.
    _regparse = exp;
    _regnpar = 1;
    _regsize = 0;
    _regcode = &_regdummy;
    regc(static_cast<char>(kMagic));
    if (!reg(0, &flags))
        return;
    if (_regsize >= kMaxProgram) {
        regerror("regexp too big");
        return;
    }
    auto compiled = std::make_unique<Compiled>();
    compiled->program.assign(static_cast<size_t>(_regsize), '\0');
    // Emitting pass.
    _regparse = exp;
    _regnpar = 1;
    _regcode = compiled->program.data();
    regc(static_cast<char>(kMagic));
    if (!reg(0, &flags))
        return;

    char* scan = compiled->program.data() + 1;  // the first BRANCH
    // The first BRANCH leads straight to END only when there is one top-level alternative. For
    // "a|b" it leads to the second BRANCH, and no search hints are set because none would hold for
    // both.
    if (op(regnext(scan)) == END) {
        scan = operand(scan);
        if (op(scan) == EXACTLY)
            compiled->regstart = *operand(scan);
        else if (op(scan) == BOL)
            compiled->reganch = true;
        // After a leading "*" or "?" piece no start character is known, so a literal that must
        // occur somewhere is used to reject subjects early. For "a*bc" that is "bc". The walk
        // follows links and does not enter operands, so it skips text that may be optional; on
        // equal length the later literal wins.
        if (flags & SPSTART) {
            const char* longest = nullptr;
            size_t length = 0;
            for (; scan; scan = regnext(scan)) {
                if (op(scan) == EXACTLY && std::strlen(operand(scan)) >= length) {
                    longest = operand(scan);
                    length = std::strlen(longest);
                }
            }
            compiled->regmust = longest;
            compiled->regmlen = length;
        }
    }
    _compiled = std::move(compiled);
}

// Parses alternatives up to the closing ")" or the end of the text and returns the first node, or
// null after an error. The result has width only if all alternatives have it, so HASWIDTH starts
// set and is cleared by the first one that can be empty.
char* RegExpRep::reg(int paren, int* flagp)
{
    int flags = 0;
    int parno = 0;
    char* ret = nullptr;
    *flagp = HASWIDTH;
    if (paren) {
        // Numbering starts at 1, so a tenth group arrives here with 10 and is refused.
        if (_regnpar >= kGroupSlots)
            return fail("too many ()");
        parno = _regnpar++;
        ret = regnode(static_cast<unsigned char>(OPEN + parno));
    }
    char* br = regbranch(&flags);
    if (!br)
        return nullptr;
    if (ret)
        regtail(ret, br);
    else
        ret = br;
    if (!(flags & HASWIDTH))
        *flagp &= ~HASWIDTH;
    *flagp |= flags & SPSTART;
    while (*_regparse == '|') {
        _regparse++;
        br = regbranch(&flags);
        if (!br)
            return nullptr;
        regtail(ret, br);
        if (!(flags & HASWIDTH))
            *flagp &= ~HASWIDTH;
        *flagp |= flags & SPSTART;
    }
    char* ender = regnode(static_cast<unsigned char>(paren ? CLOSE + parno : END));
    regtail(ret, ender);
    // Ties the end of every alternative's own chain to the closing node. Nodes on the way that are
    // not a BRANCH, such as OPEN, are ignored by regoptail.
    for (br = ret; br; br = regnext(br))
        regoptail(br, ender);
    if (paren) {
        if (*_regparse != ')')
            return fail("unmatched ()");
        _regparse++;
    } else if (*_regparse != '\0') {
        return fail(*_regparse == ')' ? "unmatched ()" : "junk on end");
    }
    return ret;
}

// Parses one alternative as a chain of pieces. One piece with width gives the whole chain width,
// while SPSTART is taken from the first piece alone.
char* RegExpRep::regbranch(int* flagp)
{
    int flags = 0;
    *flagp = WORST;
    char* ret = regnode(BRANCH);
    char* chain = nullptr;
    while (*_regparse != '\0' && *_regparse != '|' && *_regparse != ')') {
        char* latest = regpiece(&flags);
        if (!latest)
            return nullptr;
        *flagp |= flags & HASWIDTH;
        if (!chain)
            *flagp |= flags & SPSTART;
        else
            regtail(chain, latest);
        chain = latest;
    }
    // An empty alternative, as in "a|" or "()", still needs a node as the operand of its BRANCH.
    if (!chain)
        regnode(NOTHING);
    return ret;
}

char* RegExpRep::regpiece(int* flagp)
{
    int flags = 0;
    char* ret = regatom(&flags);
    if (!ret)
        return nullptr;
    char c = *_regparse;
    if (!isMult(c)) {
        *flagp = flags;
        return ret;
    }
    // Repeating something that can match nothing would loop without consuming input, so "(a*)*" is
    // refused; "?" does not loop and is allowed.
    if (!(flags & HASWIDTH) && c != '?')
        return fail("*+ operand could be empty");
    *flagp = c != '+' ? (WORST | SPSTART) : (WORST | HASWIDTH);
    if (c == '*' && (flags & SIMPLE)) {
        reginsert(STAR, ret);
    } else if (c == '*') {
        // x* as (x&|), where & loops back to the branch.
        reginsert(BRANCH, ret);
        // The end of x first gets the BACK node, and BACK, now the last in that chain, is then
        // linked to the BRANCH in front of x. The second BRANCH leads to NOTHING and is the way
        // out of the loop.
        regoptail(ret, regnode(BACK));
        regoptail(ret, ret);
        regtail(ret, regnode(BRANCH));
        regtail(ret, regnode(NOTHING));
    } else if (c == '+' && (flags & SIMPLE)) {
        reginsert(PLUS, ret);
    } else if (c == '+') {
        // x+ as x(&|).
        char* next = regnode(BRANCH);
        // After x comes a choice: the first BRANCH holds a BACK to x for another round, the second
        // is empty and leaves. Since x stands before the choice, it matches at least once.
        regtail(ret, next);
        regtail(regnode(BACK), ret);
        regtail(next, regnode(BRANCH));
        regtail(ret, regnode(NOTHING));
    } else {
        // x? as (x|).
        reginsert(BRANCH, ret);
        regtail(ret, regnode(BRANCH));
        char* next = regnode(NOTHING);
        regtail(ret, next);
        // x itself is also linked to the final NOTHING, so that after matching it passes over the
        // empty alternative.
        regoptail(ret, next);
    }
    _regparse++;
    if (isMult(*_regparse))
        return fail("nested *?+");
    return ret;
}

char* RegExpRep::regatom(int* flagp)
{
    int flags = 0;
    char* ret = nullptr;
    *flagp = WORST;
    switch (*_regparse++) {
    case '^': ret = regnode(BOL); break;
    case '$': ret = regnode(EOL); break;
    case '.':
        ret = regnode(ANY);
        *flagp |= HASWIDTH | SIMPLE;
        break;
    case '[': {
        if (*_regparse == '^') {
            ret = regnode(ANYBUT);
            _regparse++;
        } else {
            ret = regnode(ANYOF);
        }
        // A "]" or "-" right after the opening is an ordinary member: "[]a]" holds "]" and "a".
        if (*_regparse == ']' || *_regparse == '-')
            regc(*_regparse++);
        while (*_regparse != '\0' && *_regparse != ']') {
            if (*_regparse == '-') {
                _regparse++;
                if (*_regparse == ']' || *_regparse == '\0') {
                    regc('-');
                } else {
                    // The first character of the range was already emitted as a plain member, so
                    // the loop starts one above it: "a-e" adds b, c, d and e here. "a-a" adds
                    // nothing, and "b-a" fails because 'c' is greater than 'a' + 1.
                    int from = static_cast<unsigned char>(_regparse[-2]) + 1;
                    int to = static_cast<unsigned char>(*_regparse);
                    if (from > to + 1)
                        return fail("invalid [] range");
                    for (; from <= to; from++)
                        regc(static_cast<char>(from));
                    _regparse++;
                }
            } else {
                regc(*_regparse++);
            }
        }
        regc('\0');
        if (*_regparse != ']')
            return fail("unmatched []");
        _regparse++;
        *flagp |= HASWIDTH | SIMPLE;
        break;
    }
    case '(':
        ret = reg(1, &flags);
        if (!ret)
            return nullptr;
        *flagp |= flags & (HASWIDTH | SPSTART);
        break;
    // regbranch stops before these three characters, so reaching them means the parser itself went
    // wrong.
    case '\0':
    case '|':
    case ')': _regparse--; return fail("internal urp");
    case '?':
    case '+':
    case '*': return fail("?+* follows nothing");
    case '\\':
        if (*_regparse == '\0')
            return fail("trailing \\");
        ret = regnode(EXACTLY);
        // A backslash makes the next character literal whatever it is, so "\d" matches the letter
        // d and not a digit.
        regc(*_regparse++);
        regc('\0');
        *flagp |= HASWIDTH | SIMPLE;
        break;
    default: {
        _regparse--;
        size_t length = std::strcspn(_regparse, kMeta);
        if (length == 0)
            return fail("internal disaster");
        // An operator applies to one character. For "abc*" the run is 3 long and is cut to "ab";
        // "c" becomes the next atom and takes the "*".
        if (length > 1 && isMult(_regparse[length]))
            length--;  // leave the last character for the operator
        *flagp |= HASWIDTH;
        if (length == 1)
            *flagp |= SIMPLE;
        ret = regnode(EXACTLY);
        for (; length > 0; length--)
            regc(*_regparse++);
        regc('\0');
        break;
    }
    }
    return ret;
}

// In the sizing pass this counts three bytes and returns the address of _regdummy, which the link
// functions recognise and leave alone.
char* RegExpRep::regnode(unsigned char opcode)
{
    char* ret = _regcode;
    if (ret == &_regdummy) {
        _regsize += 3;
        return ret;
    }
    ret[0] = static_cast<char>(opcode);
    ret[1] = ret[2] = '\0';
    _regcode = ret + 3;
    return ret;
}

void RegExpRep::regc(char b)
{
    if (_regcode != &_regdummy)
        *_regcode++ = b;
    else
        _regsize++;
}

// Shifts the operand up by three bytes and puts the new node where it stood, so the caller's
// pointer now addresses the new node. Relative links inside the moved part stay valid. This must
// happen before the preceding piece is linked to the operand.
void RegExpRep::reginsert(unsigned char opcode, char* opnd)
{
    if (_regcode == &_regdummy) {
        _regsize += 3;
        return;
    }
    std::memmove(opnd + 3, opnd, static_cast<size_t>(_regcode - opnd));
    _regcode += 3;
    opnd[0] = static_cast<char>(opcode);
    opnd[1] = opnd[2] = '\0';
}

// Walks to the last node of the chain and links that one to val, so a whole sequence can be
// extended through its first node.
void RegExpRep::regtail(char* p, char* val)
{
    if (p == &_regdummy)
        return;
    char* scan = p;
    for (char* next; (next = regnext(scan)) != nullptr;)
        scan = next;
    // BACK stores its distance as a positive number too; regnext subtracts it again.
    long offset = op(scan) == BACK ? scan - val : val - scan;
    scan[1] = static_cast<char>((offset >> 8) & 0377);
    scan[2] = static_cast<char>(offset & 0377);
}

void RegExpRep::regoptail(char* p, char* val)
{
    if (!p || p == &_regdummy || op(p) != BRANCH)
        return;
    regtail(operand(p), val);
}

char* RegExpRep::regnext(char* p)
{
    if (p == &_regdummy)
        return nullptr;
    int offset = nextOffset(p);
    if (offset == 0)
        return nullptr;
    return op(p) == BACK ? p - offset : p + offset;
}

// strchr also finds the closing NUL of the set, so callers must rule out the end of the subject
// before asking.
bool RegExpRep::inSet(const char* set, char c) const
{
    if (std::strchr(set, c))
        return true;
    if (!_foldCase)
        return false;
    unsigned char u = static_cast<unsigned char>(c);
    return std::strchr(set, std::tolower(u)) || std::strchr(set, std::toupper(u));
}

const char* RegExpRep::findChar(const char* s, char c) const
{
    if (!_foldCase)
        return std::strchr(s, c);
    for (; *s; s++)
        if (same(*s, c))
            return s;
    return nullptr;
}

bool RegExpRep::execute(const std::string& text, bool foldCase)
{
    if (!_compiled)
        return false;
    _foldCase = foldCase;
    bool found = regexec(text.c_str());
    _foldCase = false;
    return found;
}

bool RegExpRep::regexec(const char* string)
{
    if (!string) {
        regerror("NULL parameter");
        return false;
    }
    Compiled& prog = *_compiled;
    if (static_cast<unsigned char>(prog.program[0]) != kMagic) {
        regerror("corrupted program");
        return false;
    }
    // This scan is cheap compared with backtracking: when the required literal is absent, no
    // position can match. Finding it proves nothing yet, and the search below still begins at the
    // front.
    if (prog.regmust) {
        const char* s = string;
        while ((s = findChar(s, prog.regmust[0])) != nullptr) {
            bool all = true;
            for (size_t i = 0; i < prog.regmlen && all; i++)
                all = s[i] != '\0' && same(s[i], prog.regmust[i]);
            if (all)
                break;
            s++;
        }
        if (!s)
            return false;
    }
    // "^" is compared with the start of the whole subject, not with the position of the current
    // try.
    _regbol = string;
    _exhausted = false;
    _steps = 0;
    if (prog.reganch)
        return regtry(string);
    const char* s = string;
    if (prog.regstart != '\0') {
        while ((s = findChar(s, prog.regstart)) != nullptr) {
            if (regtry(s))
                return true;
            if (_exhausted)
                return false;
            s++;
        }
        return false;
    }
    // The position of the closing NUL is tried as well, so "$" or "x*" can match empty text there.
    // For "ab" the tries are at 0, 1 and 2.
    do {
        if (regtry(s))
            return true;
        if (_exhausted)
            return false;
    } while (*s++ != '\0');
    return false;
}

bool RegExpRep::regtry(const char* string)
{
    Compiled& prog = *_compiled;
    _reginput = string;
    _depth = 0;
    _trySteps = 0;
    // The matcher fills a slot only while it is null, so leftovers from an earlier try would be
    // taken for this one's groups.
    for (int i = 0; i < kGroupSlots; i++)
        prog.startp[i] = prog.endp[i] = nullptr;
    // Leaving here keeps lastSet and lastText as they were, so after a failed match a substitution
    // still uses the previous success.
    if (!regmatch(prog.program.data() + 1))
        return false;
    prog.startp[0] = string;
    prog.endp[0] = _reginput;
    for (int i = 0; i < kGroupSlots; i++) {
        // A group on the path not taken has no positions: "(a)|b" on "b" leaves group 1 unset with
        // empty text.
        lastSet[i] = prog.startp[i] && prog.endp[i] && prog.startp[i] <= prog.endp[i];
        lastText[i] = lastSet[i] ? std::string(prog.startp[i], prog.endp[i]) : std::string();
    }
    return true;
}

// Follows the links in a loop and calls itself where there is a choice to undo or a group position
// to record. On success _reginput stands just behind the match; on failure it may have moved, so a
// caller with another option has to restore it.
bool RegExpRep::regmatch(char* prog)
{
    // Each nested call holds one backtracking point; beyond the limit the try fails.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(_depth);
    // Once a limit is hit, _exhausted stays set. Outer levels may still try their alternatives,
    // but each such call fails at once and the whole search unwinds quickly.
    if (_depth > kMaxDepth || ++_steps > kMaxSteps || ++_trySteps > kMaxTrySteps || _exhausted) {
        _exhausted = true;
        return false;
    }
    Compiled& compiled = *_compiled;
    char* scan = prog;
    while (scan) {
        char* next = regnext(scan);
        unsigned char code = op(scan);
        switch (code) {
        case BOL:
            if (_reginput != _regbol)
                return false;
            break;
        case EOL:
            if (*_reginput != '\0')
                return false;
            break;
        case ANY:
            if (*_reginput == '\0')
                return false;
            _reginput++;
            break;
        case EXACTLY: {
            const char* opnd = operand(scan);
            size_t length = std::strlen(opnd);
            for (size_t i = 0; i < length; i++)
                if (_reginput[i] == '\0' || !same(opnd[i], _reginput[i]))
                    return false;
            _reginput += length;
            break;
        }
        case ANYOF:
            if (*_reginput == '\0' || !inSet(operand(scan), *_reginput))
                return false;
            _reginput++;
            break;
        case ANYBUT:
            if (*_reginput == '\0' || inSet(operand(scan), *_reginput))
                return false;
            _reginput++;
            break;
        case NOTHING:
        case BACK: break;
        case BRANCH: {
            if (!next || op(next) != BRANCH) {
                next = operand(scan);  // no choice: avoid recursion
                break;
            }
            // Alternatives are tried in written order and the first that lets the rest match wins,
            // so "a|ab" on "ab" matches "a".
            do {
                const char* save = _reginput;
                if (regmatch(operand(scan)))
                    return true;
                _reginput = save;
                scan = regnext(scan);
            } while (scan && op(scan) == BRANCH);
            return false;
        }
        case STAR:
        case PLUS: {
            // When a literal follows, its first character is a cheap test that avoids useless
            // recursive calls.
            char nextch = next && op(next) == EXACTLY ? *operand(next) : '\0';
            int min = code == STAR ? 0 : 1;
            const char* save = _reginput;
            int count = regrepeat(operand(scan));
            // Takes the longest run first and gives back one character at a time. For "a*ab" on
            // "aaab" the count starts at 3, where the next character is 'b'; at 2 it is 'a' and
            // the rest "ab" matches.
            while (count >= min) {
                if (nextch == '\0' || same(*_reginput, nextch))
                    if (regmatch(next))
                        return true;
                count--;
                _reginput = save + count;
            }
            return false;
        }
        case END: return true;
        default:
            bool opens = code > OPEN && code < OPEN + kGroupSlots;
            if (opens || (code > CLOSE && code < CLOSE + kGroupSlots)) {
                // The rest matches first; the slot keeps the innermost (last) iteration's position.
                const char*& slot = opens ? compiled.startp[code - OPEN] : compiled.endp[code - CLOSE];
                const char* save = _reginput;
                if (!regmatch(next))
                    return false;
                // Slots are filled while the calls return, the deepest first. For "(a|b)*" on "ab"
                // the round that matched "b" sets the slot, and the earlier round finds it taken.
                if (!slot)
                    slot = save;
                return true;
            }
            regerror("memory corruption");
            return false;
        }
        scan = next;
    }
    regerror("corrupted pointers");
    return false;
}

// Counts how many characters in a row the one-character node p matches and moves _reginput behind
// them. The count doubles as a byte offset in the caller, which is why only SIMPLE operands are
// allowed.
int RegExpRep::regrepeat(char* p)
{
    int count = 0;
    const char* scan = _reginput;
    const char* opnd = operand(p);
    switch (op(p)) {
    case ANY:
        count = static_cast<int>(std::strlen(scan));
        scan += count;
        break;
    case EXACTLY:
        while (*scan != '\0' && same(*opnd, *scan)) {
            count++;
            scan++;
        }
        break;
    case ANYOF:
        while (*scan != '\0' && inSet(opnd, *scan)) {
            count++;
            scan++;
        }
        break;
    case ANYBUT:
        while (*scan != '\0' && !inSet(opnd, *scan)) {
            count++;
            scan++;
        }
        break;
    default:
        regerror("internal foulup");
        count = 0;
        break;
    }
    _reginput = scan;
    return count;
}

bool RegExpRep::matchIgnoringCase(const std::string& text)
{
    if (!_compiled)
        return false;
    // The lower-case twin is compiled once. When lowering breaks an expression that is valid as written
    // (a range such as Z-a), the error goes to the callback and the original program matches with
    // case folding instead.
    if (!_loweredTried) {
        _loweredTried = true;
        std::string lowered = expression;
        lowerInPlace(lowered);
        // The twin is quiet, so an expression that breaks when lowered is recorded there instead
        // of ending the program.
        _lowered = std::make_unique<RegExpRep>(lowered, nullptr, true);
        if (!_lowered->hasProgram()) {
            if (_callback)
                _callback(_lowered->lastError.c_str());
            _lowered.reset();
        }
    }
    if (_lowered) {
        std::string loweredText = text;
        lowerInPlace(loweredText);
        // The twin matches against its own subject and fills its own groups, so those of this
        // object stay untouched.
        _lowered->subject = loweredText;
        return _lowered->execute(_lowered->subject, false);
    }
    // The fold-case try must not disturb the shared groups of the last successful match.
    bool saved[kGroupSlots];
    std::string savedText[kGroupSlots];
    for (int i = 0; i < kGroupSlots; i++) {
        saved[i] = lastSet[i];
        savedText[i] = lastText[i];
    }
    std::string copy = text;
    bool found = execute(copy, true);
    for (int i = 0; i < kGroupSlots; i++) {
        lastSet[i] = saved[i];
        lastText[i] = savedText[i];
    }
    return found;
}

// Expands a template: "&" and "\0" give the whole match, "\1" to "\9" a group, "\&" and "\\" the
// plain character. With group 1 being "ab", "<\1>" becomes "<ab>". Unset groups add nothing, and a
// backslash before any other character is copied.
void RegExpRep::regsub(const char* source, std::string& out)
{
    if (!source) {
        regerror("NULL parm to regsub");
        return;
    }
    if (!_compiled || static_cast<unsigned char>(_compiled->program[0]) != kMagic) {
        regerror("damaged regexp fed to regsub");
        return;
    }
    std::string result;
    for (const char* src = source; *src;) {
        char c = *src++;
        int no;
        if (c == '&')
            no = 0;
        else if (c == '\\' && *src >= '0' && *src <= '9')
            no = *src++ - '0';
        else
            no = -1;
        if (no < 0) {
            if (c == '\\' && (*src == '\\' || *src == '&'))
                c = *src++;
            result += c;
        } else if (lastSet[no]) {
            const std::string& group = lastText[no];
            size_t nul = group.find('\0');
            if (nul != std::string::npos) {
                result += group.substr(0, nul);
                // The text so far is handed over before the error is reported, because regerror
                // may not return.
                out = result;
                regerror("damaged match string");
                return;
            }
            result += group;
        }
    }
    out = result;
}

// ---- the handle ----

RegExp::RegExp(std::string expression, ErrorCallback callback)
    : _rep(new RegExpRep(std::move(expression), callback)) { }

// Copies share one object, so a match through one handle replaces the groups that subst uses
// through the others.
RegExp::RegExp(const RegExp& other) : _rep(other._rep) { _rep->references++; }

RegExp& RegExp::operator=(const RegExp& other)
{
    // Counting up before counting down keeps the object alive when a handle is assigned to itself.
    other._rep->references++;
    if (--_rep->references == 0)
        delete _rep;
    _rep = other._rep;
    return *this;
}

RegExp::~RegExp()
{
    if (--_rep->references == 0)
        delete _rep;
}

RegExp::operator bool() const { return _rep && _rep->hasProgram(); }

std::string RegExp::expr() const { return _rep->expression; }

bool RegExp::match(std::string subject, bool ignoreCase) const
{
    // This path leaves the recorded groups alone, so a later subst still inserts those of the last
    // successful exact-case match.
    if (ignoreCase)
        return _rep->matchIgnoringCase(subject);
    _rep->subject = std::move(subject);
    return _rep->execute(_rep->subject, false);
}

// On failure whole and groups are left as they were. On success the groups are appended, so the
// caller has to pass an empty vector to get just this match.
bool RegExp::match(std::string subject, std::string& whole, std::vector<std::string>& groups) const
{
    if (!_rep->hasProgram())
        return false;
    _rep->subject = std::move(subject);
    if (!_rep->execute(_rep->subject, false))
        return false;
    whole = _rep->lastText[0];
    // Unset groups after the last set one are dropped, while those before it become empty strings
    // to keep the numbering. "(a)|(b)" gives one entry on "a", but an empty one and "b" on "b".
    int highest = 0;
    for (int i = 1; i < kGroupSlots; i++)
        if (_rep->lastSet[i])
            highest = i;
    for (int i = 1; i <= highest; i++)
        groups.push_back(_rep->lastSet[i] ? _rep->lastText[i] : std::string());
    return true;
}

void RegExp::subst(std::string source, std::string& out) const
{
    // Without a program out keeps its old value and no error is raised.
    if (!_rep->hasProgram())
        return;
    _rep->regsub(source.c_str(), out);
}
