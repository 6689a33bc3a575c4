// JavaClients: the accessors through which user rules read Java nodes (every node arrives as void*), and
// their helpers. Texts an accessor builds stay valid until many more texts have been built (the engine
// copies each one at once); constant texts are shared. A node enumeration belongs to the caller.
#pragma once

#include <string>

class ChoiceComponent;
class DocNode;
class Enumeration;
class Node;

class JavaClients {
public:
    static bool alwaysTrue(void* node);
    static bool alwaysFalse(void* node);

    // Names and texts.
    static const char* getName(void* node);
    static const char* getPackageName(void* node);
    static const char* getFilename(void* node);
    static const char* getJavadocTagName(void* node);
    static const char* getContLabel(void* node);
    static const char* getBreakLabel(void* node);
    static const char* getConstantRepresentation(void* node);
    static const char* matchUserTypeAccessAsString(void* node);
    static const char* matchDeclAccessAsString(void* node);
    static const char* matchFuncAccessAsString(void* node);

    // Choices.
    static bool matchUserTypeAccess(ChoiceComponent* choice, void* node);
    static bool matchDeclAccess(ChoiceComponent* choice, void* node);
    static bool matchFuncAccess(ChoiceComponent* choice, void* node);

    // Lines, counts and constant values (always valid).
    static double getLine(void* node, bool& valid);
    static double getAbstractInterfaceLine(void* node, bool& valid);
    static double getDeclLine(void* node, bool& valid);
    static double getStmtLine(void* node, bool& valid);
    static double getMethodTotalLines(void* node, bool& valid);
    static double getClassTotalLines(void* node, bool& valid);
    static double percentOfJavadoc(void* node, bool& valid);
    static double getIntValue(void* node, bool& valid);
    static double getCharValue(void* node, bool& valid);
    static double getLongValue(void* node, bool& valid);
    static double getDoubleValue(void* node, bool& valid);
    static double getFloatValue(void* node, bool& valid);
    static bool getBooleanValue(void* node);

    // Flags.
    static bool isDeclStatic(void* node);
    static bool isDeclFinal(void* node);
    static bool isFuncStatic(void* node);
    static bool isFuncFinal(void* node);
    static bool isFuncSynchronized(void* node);
    static bool isFuncNative(void* node);
    static bool isFuncAbstract(void* node);
    static bool isClassStatic(void* node);
    static bool isTypeFinal(void* node);
    static bool isTypeAbstract(void* node);
    static bool isAnonymous(void* node);
    // Declared at declaration level: in a member list, a compilation unit or a declaration statement.
    static bool isDeclDecl(void* node);
    static bool hasJavadoc(void* node);

    // Node enumerations over one child: a subtree search rooted at the child.
    static Enumeration* getUnaryOp(void* node);
    static Enumeration* getBinaryOp1(void* node);
    static Enumeration* getBinaryOp2(void* node);
    static Enumeration* getDeclaration(void* node);
    static Enumeration* getWhileCond(void* node);
    static Enumeration* getWhileBody(void* node);
    static Enumeration* getDoWhileBody(void* node);
    static Enumeration* getDoWhileCond(void* node);
    static Enumeration* getTryBody(void* node);
    static Enumeration* getTryCatch(void* node);
    static Enumeration* getTryFinally(void* node);
    static Enumeration* getThrowBody(void* node);
    static Enumeration* getSwitchIndex(void* node);
    static Enumeration* getSwitchBody(void* node);
    static Enumeration* getReturnValue(void* node);
    static Enumeration* getCaseIndex(void* node);
    static Enumeration* getForE1(void* node);
    static Enumeration* getForE2(void* node);
    static Enumeration* getForE3(void* node);
    static Enumeration* getForBody(void* node);
    static Enumeration* getIfCond(void* node);
    static Enumeration* getIfThen(void* node);
    static Enumeration* getIfElse(void* node);
    static Enumeration* getBlockBody(void* node);
    static Enumeration* getCompoundBody(void* node);
    static Enumeration* getArrayDim(void* node);
    static Enumeration* getCondCond(void* node);
    static Enumeration* getCondThen(void* node);
    static Enumeration* getCondElse(void* node);
    static Enumeration* getCodeBody(void* node);
    static Enumeration* getFuncArgs(void* node);
    static Enumeration* getFuncThrows(void* node);
    static Enumeration* getFuncReturnType(void* node);
    static Enumeration* getType(void* node);
    static Enumeration* getInitial(void* node);
    static Enumeration* getPackage(void* node);
    static Enumeration* getTypeBody(void* node);

    // Other node enumerations.
    static Enumeration* getContext(void* node);
    static Enumeration* getClass(void* node);
    static Enumeration* getClassAncestors(void* node);
    static Enumeration* getInterfaceAncestors(void* node);
    static Enumeration* getJavadocTag(void* node);

    // Helpers.
    static DocNode* getJavadoc(void* node);
    // buffer becomes text followed by its old content; returns buffer.
    static std::string& preAppend(std::string& buffer, const std::string& text);
};
