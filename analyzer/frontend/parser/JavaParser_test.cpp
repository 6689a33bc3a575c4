// Tests of the parser object: opening files, per-file failure, literal values and escape warnings.
#include "ConstantNode.h"
#include "JavaParser.h"
#include "ParseTreeComponent.h"
#include "ParserTestSink.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(ParserJavaParser, MissingFileIsOneError)
{
    // The sink collects what the parser reports, and parserMessages turns it into one string. The
    // message starts with "-" where the escape warnings further down start with a line number.
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    EXPECT_FALSE(parser.parse(std::string("/nonexistent/dir/Missing.java")));
    EXPECT_EQ(parserMessages(handler), "-: Unable to open: /nonexistent/dir/Missing.java");
    // A failed open leaves the parser's file name empty, so the path appears only in the message
    // text.
    EXPECT_EQ(parser.getFileName(), "");
}

TEST(ParserJavaParser, ParsesAFileByName)
{
    bmtest::TempDir dir("parser_test_");
    std::string path = dir / "Good.java";
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // flushed and closed before the parser opens the file.
    std::ofstream(path) << "class Good { int f() { return 1; } }\n";
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    EXPECT_TRUE(parser.parse(path));
    EXPECT_EQ(parserMessages(handler), "");
    // A larger file, then (by a new parser, which takes over the buffer of the old one) a smaller one:
    // each is read whole and no more, or the rest of the larger one would follow the smaller one.
    std::string large = dir / "Large.java";
    {
        // The inner block closes this stream before the parse; otherwise the tail of the file
        // could still sit in the stream's buffer.
        std::ofstream out(large);
        out << "class Large {\n";
        for (int i = 0; i < 5000; ++i)
            out << "    int f" << i << " = " << i << ";\n";
        out << "}\n";
    }
    EXPECT_TRUE(parser.parse(large));
    {
        JavaParser next(handler, JavaParserSettings{});
        EXPECT_TRUE(next.parse(large));
    }
    // Opening the same path again truncates it, so the file now holds two short lines.
    std::ofstream(path) << "class Good {\n}\n";
    JavaParser last(handler, JavaParserSettings{});
    EXPECT_TRUE(last.parse(path));
    // The count starts at 1 and grows with each newline, so two newlines give 3. Text left over
    // from the 5000 fields of the larger file would raise it.
    EXPECT_EQ(last.getLinesRead(), 3);
    EXPECT_EQ(parserMessages(handler), "");
}

// A name that opens but cannot be read, such as a directory named like a source file, fails like a file
// that does not open, without ending the program.
TEST(ParserJavaParser, DirectoryIsOneError)
{
    bmtest::TempDir dir("parser_dir_");
    std::string path = dir / "Folder.java";
    std::filesystem::create_directories(path);
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    EXPECT_FALSE(parser.parse(path));
    EXPECT_EQ(parserMessages(handler), "-: Unable to open: " + path);
}

TEST(ParserJavaParser, FailureIsDecidedPerFile)
{
    // One handler for the whole run, one parser per file: a clean file after a bad one still succeeds.
    RecordingSink handler;
    {
        JavaParser first(handler, JavaParserSettings{});
        // A leading 0 makes the literal octal, and 8 is not an octal digit, so this input yields
        // exactly one error.
        std::istringstream in("class A { int x = 08; }");
        EXPECT_FALSE(first.parse(in));
    }
    EXPECT_EQ(handler.getNumErrors(), 1);
    JavaParser second(handler, JavaParserSettings{});
    std::istringstream in("class B { }");
    // The sink still holds the first parser's error here, so the result of parse cannot come from
    // the sink's total being zero.
    EXPECT_TRUE(second.parse(in));
    EXPECT_EQ(handler.getNumErrors(), 1);
}

TEST(ParserJavaParser, WarningsFollowTheSetting)
{
    RecordingSink quiet;
    // The second setting switches the escape warnings. With it off the bad escape still yields 0,
    // only silently.
    JavaParser off(quiet, JavaParserSettings{false, false});
    EXPECT_EQ(off.characterConstantToChar(L"'\\400'"), 0);
    EXPECT_EQ(parserMessages(quiet), "");

    RecordingSink loud;
    JavaParser on(loud, JavaParserSettings{false, true});
    EXPECT_EQ(on.characterConstantToChar(L"'\\400'"), 0);
    EXPECT_EQ(on.characterConstantToChar(L"'\\z'"), 0);
    EXPECT_EQ(on.characterConstantToChar(L"'\\1234'"), 0);
    // The messages are compared letter for letter, spelling included, so a change to their wording
    // in the parser has to be made here as well.
    EXPECT_EQ(parserMessages(loud),
              "1: warning: Bad escape sequnce: '\\400' | 1: warning: Bad escape sequence: '\\z' | "
              "1: warning: Bad escape sequnce: '\\1234'");
    // Warnings never fail a parse.
    std::istringstream in("class A { }");
    EXPECT_TRUE(on.parse(in));
}

struct CharRow {
    // The literal as it stands in Java source, with its quotes; the backslashes are doubled only
    // for C++.
    const wchar_t* text;
    int value;
};

TEST(ParserJavaParser, CharacterLiteralValues)
{
    const CharRow rows[] = {
        {L"'a'", 97},
        {L"'\\b'", 8},
        {L"'\\t'", 9},
        {L"'\\n'", 10},
        {L"'\\f'", 12},
        {L"'\\r'", 13},
        {L"'\\\"'", 34},
        {L"'\\''", 39},
        {L"'\\\\'", 92},
        {L"'\\0'", 0},
        {L"'\\101'", 65},
        {L"'\\377'", 255},
        {L"'\\7'", 7},
        {L"'\\u0041'", 65},
        {L"'\\uffff'", 65535},
        {L"'\\u00e9'", 0xE9},
        {L"'\\u0g41'", 0x41},
        {L"'\xe9'", 0xE9},
        // A short \u escape stops at the end of the text instead of reading past it.
        {L"'\\u4'", 4},
        {L"'\\u'", 0},
        {L"'\\u", 0},
        {L"'\\", 0},
    };
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    for (const CharRow& row : rows) {
        // Copy into an exact-size heap array so that a read past the end is caught by the sanitizer.
        size_t length = std::wcslen(row.text) + 1;
        // The length includes the terminating zero. The last row, a quote and a backslash,
        // therefore fills three elements, and the parser has to stop on the third.
        auto text = std::make_unique<wchar_t[]>(length);
        std::wmemcpy(text.get(), row.text, length);
        EXPECT_EQ(parser.characterConstantToChar(text.get()), row.value);
    }
}

TEST(ParserJavaParser, IntegerLiteralValues)
{
    EXPECT_EQ(JavaParser::decStringToInteger(L"0"), 0);
    EXPECT_EQ(JavaParser::decStringToInteger(L"2147483647"), INT_MAX);
    // Values wrap modulo 2^32 instead of failing: 2147483648 is 2^31 and becomes INT_MIN, and
    // 4294967297 is 2^32 + 1 and becomes 1. The first case matters because Java writes the
    // smallest int as a minus sign applied to this literal.
    EXPECT_EQ(JavaParser::decStringToInteger(L"2147483648"), INT_MIN);
    EXPECT_EQ(JavaParser::decStringToInteger(L"4294967297"), 1);
    EXPECT_EQ(JavaParser::hexStringToInteger(L"0x7fffffff"), INT_MAX);
    EXPECT_EQ(JavaParser::hexStringToInteger(L"0xFFFFFFFF"), -1);
    EXPECT_EQ(JavaParser::hexStringToInteger(L"0X1f"), 31);
    // A prefix without digits gives 0.
    EXPECT_EQ(JavaParser::hexStringToInteger(L"0x"), 0);
    EXPECT_EQ(JavaParser::octalStringToInteger(L"037"), 31);
    EXPECT_EQ(JavaParser::octalStringToInteger(L"0"), 0);
    // The 3 supplies two bits and the ten sevens thirty, so all 32 bits are set and the result is
    // -1.
    EXPECT_EQ(JavaParser::octalStringToInteger(L"037777777777"), -1);
    EXPECT_EQ(getDigit(L'7'), 7);
    // Digits outside ASCII count too: 0x0663 is the Arabic-Indic three and 0x1049 the Myanmar
    // nine.
    EXPECT_EQ(getDigit(0x0663), 3);
    EXPECT_EQ(getDigit(0x1049), 9);
}

TEST(ParserJavaParser, TraceOutput)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    std::istringstream in("name\tx");
    parser.getLexer().yyrestart(&in);
    // Reading one token makes "name" the current lexeme, which the shift trace below prints in
    // quotes; the tab ends the token.
    parser.getLexer().yylex();
    // Capture begins after the lexer has run, so only the trace calls contribute to the compared
    // text.
    testing::internal::CaptureStdout();
    // The last two arguments are the depth and the number of symbols reduced: depth 1 gives one
    // leading bar, and three symbols give the three joined plus signs. Only the left side of the
    // rule is printed.
    parser.yyDebugReduce(0, 0, "Name : SimpleName", 1, 3);
    parser.yyDebugShiftLexeme(0, 0, "IDENTIFIER", 2);
    parser.yyDebugLookAhead(0, 0, "';'", 0);
    parser.yyDebugDiscardState(0, 0);
    // A negative depth means that the stack is exhausted and selects the abort message; depth 0
    // prints the plain text, and depth 2 also draws the branch being dropped.
    parser.yyDebugDiscardState(0, -1);
    parser.yyDebugDiscardState(0, 2);
    parser.yyDebugDiscardToken(0, 0, "';'", 1);
    parser.yyDebugShiftErrorLexeme(0, 0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "| +-+-+\n| |\n| Name\n"
                                                      "| | IDENTIFIER <-- 'name'\n"
                                                      "          .... look ahead at ';'   ''\n"
                                                      "discarding state\n"
                                                      "no more states to discard: parser will abort\n"
                                                      "| +-+  discarding state\n| |\n"
                                                      "| discarding token ';'\n"
                                                      "| error\n");
}

TEST(ParserJavaParser, IntegralConstantNodes)
{
    // The inner block ends before disconnect is called, so the parser and the sink are destroyed
    // while the component is still connected.
    ParseTreeComponent::connect();
    {
        RecordingSink handler;
        JavaParser parser(handler, JavaParserSettings{});
        std::istringstream in("\n\nx");
        parser.getLexer().yyrestart(&in);
        parser.getLexer().yylex();
        // Restarting the lexer on a stream supplies no file name, so it is set directly for the
        // node's source info to pick up.
        parser._fileName = "N.java";
        // The second argument is the base and selects the conversion. The cast is unchecked and
        // holds only because the text has no L suffix.
        auto* decimal = static_cast<IntConstant*>(parser.makeIntegralConstant(L"2147483648", 10));
        EXPECT_EQ(decimal->getCode(), NodeCode::IntConstant);
        EXPECT_EQ(decimal->getValue(), INT_MIN);
        EXPECT_EQ(std::wstring(decimal->getString()), L"2147483648");
        EXPECT_EQ(decimal->getSourceInfo().file, "N.java");
        EXPECT_EQ(decimal->getLine(), 3);
        EXPECT_EQ(static_cast<IntConstant*>(parser.makeIntegralConstant(L"0xFFFFFFFF", 16))->getValue(), -1);
        EXPECT_EQ(static_cast<IntConstant*>(parser.makeIntegralConstant(L"037", 8))->getValue(), 31);
        parser._reportLine = 9;
        EXPECT_EQ(static_cast<IntConstant*>(parser.makeIntegralConstant(L"0", 8))->getLine(), 9);
        // A trailing L or l makes a LongConstant in any of the bases tried here, and the node
        // keeps its text with the suffix.
        Node* wide = parser.makeIntegralConstant(L"12L", 10);
        EXPECT_EQ(wide->getCode(), NodeCode::LongConstant);
        EXPECT_EQ(std::wstring(static_cast<LongConstant*>(wide)->getString()), L"12L");
        EXPECT_EQ(parser.makeIntegralConstant(L"0x1fl", 16)->getCode(), NodeCode::LongConstant);
    }
    ParseTreeComponent::disconnect();
}

TEST(ParserJavaParser, LineStack)
{
    RecordingSink handler;
    JavaParser parser(handler, JavaParserSettings{});
    parser.pushLineNumber(3);
    // Two different values are needed to show that the last line pushed is the first one popped.
    parser.pushLineNumber(7);
    EXPECT_EQ(parser.popLineNumber(), 7);
    EXPECT_EQ(parser.popLineNumber(), 3);
}

}  // namespace
