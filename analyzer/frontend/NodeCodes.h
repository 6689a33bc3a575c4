// Node codes, node categories and the visitor slot order of the Java syntax tree: the one table that
// the node classes, every visitor and every rule agree on. The numbers are part of the interface.
#pragma once

// BM_NODE_CODES(X) expands X(Class, code) for each of the 132 node codes, in code order.
#define BM_NODE_CODES(X) \
  X(ArrayType, 0) \
  X(BooleanType, 1) \
  X(ByteType, 2) \
  X(CaseLabel, 3) \
  X(CharType, 4) \
  X(DefaultLabel, 5) \
  X(DoubleType, 6) \
  X(FloatType, 7) \
  X(IntType, 8) \
  X(LabelList, 9) \
  X(LabelNode, 10) \
  X(LocalClass, 11) \
  X(LocalInterface, 12) \
  X(LongType, 13) \
  X(NullType, 14) \
  X(RemoteUserType, 15) \
  X(ScopedType, 16) \
  X(AnonymousType, 17) \
  X(ShortType, 18) \
  X(UnknownType, 19) \
  X(UnresolvedUserType, 20) \
  X(VoidType, 21) \
  X(ImportDecl, 22) \
  X(PackageDecl, 23) \
  X(ClassObjectDecl, 24) \
  X(NamedFunctionDecl, 25) \
  X(ExplicitConstructorDecl, 26) \
  X(ImplicitConstructorDecl, 27) \
  X(InitializerDecl, 28) \
  X(VarDecl, 29) \
  X(FieldDecl, 30) \
  X(ParmDecl, 31) \
  X(TextLabel, 32) \
  X(ThisDecl, 33) \
  X(SuperDecl, 34) \
  X(BuiltinFieldDecl, 35) \
  X(UnresolvedFieldDecl, 36) \
  X(UnresolvedFunctionDecl, 37) \
  X(BooleanConstant, 38) \
  X(IntConstant, 39) \
  X(LongConstant, 40) \
  X(NullConstant, 41) \
  X(FloatConstant, 42) \
  X(DoubleConstant, 43) \
  X(CharacterConstant, 44) \
  X(StringConstant, 45) \
  X(PlaceholderNode, 46) \
  X(NodeList, 47) \
  X(PackageDictList, 48) \
  X(InitializerList, 49) \
  X(StmtList, 50) \
  X(IdentifierList, 51) \
  X(UserTypeList, 52) \
  X(ArrayRef, 53) \
  X(ComponentRef, 54) \
  X(CompoundExpr, 55) \
  X(ModifyExpr, 56) \
  X(CondExpr, 57) \
  X(PlusModifyExpr, 58) \
  X(MinusModifyExpr, 59) \
  X(MultModifyExpr, 60) \
  X(DivModifyExpr, 61) \
  X(ModModifyExpr, 62) \
  X(AndModifyExpr, 63) \
  X(XorModifyExpr, 64) \
  X(IorModifyExpr, 65) \
  X(LShiftModifyExpr, 66) \
  X(RShiftModifyExpr, 67) \
  X(ZeroRShiftModifyExpr, 68) \
  X(ExplicitCallExpr, 69) \
  X(ThisCallExpr, 70) \
  X(SuperCallExpr, 71) \
  X(PlusExpr, 72) \
  X(MinusExpr, 73) \
  X(MultExpr, 74) \
  X(DivExpr, 75) \
  X(ModExpr, 76) \
  X(CastExpr, 77) \
  X(UnaryPlusExpr, 78) \
  X(NegateExpr, 79) \
  X(LShiftExpr, 80) \
  X(RShiftExpr, 81) \
  X(InstanceOfExpr, 82) \
  X(ZeroRShiftExpr, 83) \
  X(BitIorExpr, 84) \
  X(BitXorExpr, 85) \
  X(BitAndExpr, 86) \
  X(BitNotExpr, 87) \
  X(TruthAndExpr, 88) \
  X(TruthOrExpr, 89) \
  X(TruthNotExpr, 90) \
  X(LTExpr, 91) \
  X(LEExpr, 92) \
  X(GTExpr, 93) \
  X(GEExpr, 94) \
  X(EQExpr, 95) \
  X(NEExpr, 96) \
  X(PreDecrementExpr, 97) \
  X(PreIncrementExpr, 98) \
  X(PostDecrementExpr, 99) \
  X(PostIncrementExpr, 100) \
  X(NewExpr, 101) \
  X(BlockStmt, 102) \
  X(BreakStmt, 103) \
  X(CatchStmt, 104) \
  X(CompoundStmt, 105) \
  X(ContinueStmt, 106) \
  X(DeclStmt, 107) \
  X(DoWhileStmt, 108) \
  X(FinallyStmt, 109) \
  X(ForStmt, 110) \
  X(IfStmt, 111) \
  X(ClassDeclStmt, 112) \
  X(LabelStmt, 113) \
  X(SwitchLabelStmt, 114) \
  X(ReturnStmt, 115) \
  X(SwitchStmt, 116) \
  X(SynchronizedStmt, 117) \
  X(ThrowStmt, 118) \
  X(TryBlockStmt, 119) \
  X(WhileStmt, 120) \
  X(DocNode, 121) \
  X(DocTagNode, 122) \
  X(DocTagList, 123) \
  X(DocStringNode, 124) \
  X(StringType, 125) \
  X(DeleteExpr, 126) \
  X(TypeofExpr, 127) \
  X(VoidExpr, 128) \
  X(NumberType, 129) \
  X(EcmaObjectType, 130) \
  X(NumberConstant, 131)

// BM_VISITOR_SLOTS(X) expands X(Class, slot) for each of the 127 visit operations, in slot order.
#define BM_VISITOR_SLOTS(X) \
  X(NodeList, 0) \
  X(InitializerList, 1) \
  X(StmtList, 2) \
  X(IdentifierList, 3) \
  X(UserTypeList, 4) \
  X(UnknownType, 5) \
  X(UndefinedType, 6) \
  X(UnresolvedUserType, 7) \
  X(ArrayType, 8) \
  X(ScopedType, 9) \
  X(VoidType, 10) \
  X(BooleanType, 11) \
  X(StringType, 12) \
  X(ByteType, 13) \
  X(ShortType, 14) \
  X(IntType, 15) \
  X(LongType, 16) \
  X(NullType, 17) \
  X(FloatType, 18) \
  X(DoubleType, 19) \
  X(NumberType, 20) \
  X(CharType, 21) \
  X(LocalClass, 22) \
  X(LocalInterface, 23) \
  X(EcmaObjectType, 24) \
  X(RemoteUserType, 25) \
  X(ImportDecl, 26) \
  X(PackageDecl, 27) \
  X(VarDecl, 28) \
  X(BuiltinFieldDecl, 29) \
  X(UnresolvedFieldDecl, 30) \
  X(UnresolvedFunctionDecl, 31) \
  X(FieldDecl, 32) \
  X(ParmDecl, 33) \
  X(NamedFunctionDecl, 34) \
  X(ExplicitConstructorDecl, 35) \
  X(ImplicitConstructorDecl, 36) \
  X(InitializerDecl, 37) \
  X(ThisDecl, 38) \
  X(SuperDecl, 39) \
  X(IntConstant, 40) \
  X(LongConstant, 41) \
  X(BooleanConstant, 42) \
  X(FloatConstant, 43) \
  X(DoubleConstant, 44) \
  X(NumberConstant, 45) \
  X(CharacterConstant, 46) \
  X(StringConstant, 47) \
  X(NullConstant, 48) \
  X(UnaryPlusExpr, 49) \
  X(NegateExpr, 50) \
  X(BitNotExpr, 51) \
  X(TruthNotExpr, 52) \
  X(ArrayRef, 53) \
  X(ComponentRef, 54) \
  X(CompoundExpr, 55) \
  X(ModifyExpr, 56) \
  X(PlusModifyExpr, 57) \
  X(MinusModifyExpr, 58) \
  X(MultModifyExpr, 59) \
  X(DivModifyExpr, 60) \
  X(ModModifyExpr, 61) \
  X(AndModifyExpr, 62) \
  X(XorModifyExpr, 63) \
  X(IorModifyExpr, 64) \
  X(LShiftModifyExpr, 65) \
  X(RShiftModifyExpr, 66) \
  X(ZeroRShiftModifyExpr, 67) \
  X(ExplicitCallExpr, 68) \
  X(ThisCallExpr, 69) \
  X(SuperCallExpr, 70) \
  X(PlusExpr, 71) \
  X(MinusExpr, 72) \
  X(MultExpr, 73) \
  X(DivExpr, 74) \
  X(ModExpr, 75) \
  X(CastExpr, 76) \
  X(LShiftExpr, 77) \
  X(RShiftExpr, 78) \
  X(ZeroRShiftExpr, 79) \
  X(InstanceOfExpr, 80) \
  X(BitIorExpr, 81) \
  X(BitXorExpr, 82) \
  X(BitAndExpr, 83) \
  X(TruthAndExpr, 84) \
  X(TruthOrExpr, 85) \
  X(LTExpr, 86) \
  X(LEExpr, 87) \
  X(GTExpr, 88) \
  X(GEExpr, 89) \
  X(EQExpr, 90) \
  X(NEExpr, 91) \
  X(PreDecrementExpr, 92) \
  X(PostDecrementExpr, 93) \
  X(PreIncrementExpr, 94) \
  X(PostIncrementExpr, 95) \
  X(NewExpr, 96) \
  X(CondExpr, 97) \
  X(LabelStmt, 98) \
  X(SwitchLabelStmt, 99) \
  X(ClassObjectDecl, 100) \
  X(ClassDeclStmt, 101) \
  X(AnonymousType, 102) \
  X(IfStmt, 103) \
  X(BlockStmt, 104) \
  X(WhileStmt, 105) \
  X(ReturnStmt, 106) \
  X(ThrowStmt, 107) \
  X(SynchronizedStmt, 108) \
  X(CatchStmt, 109) \
  X(FinallyStmt, 110) \
  X(CompoundStmt, 111) \
  X(DoWhileStmt, 112) \
  X(ForStmt, 113) \
  X(SwitchStmt, 114) \
  X(DeclStmt, 115) \
  X(TryBlockStmt, 116) \
  X(BreakStmt, 117) \
  X(ContinueStmt, 118) \
  X(DocNode, 119) \
  X(DocTagNode, 120) \
  X(DocTagList, 121) \
  X(DocStringNode, 122) \
  X(LabelNode, 123) \
  X(DeleteExpr, 124) \
  X(VoidExpr, 125) \
  X(TypeofExpr, 126)

// The number that Node::getCode answers; one per concrete node class.
namespace NodeCode {
enum Value : int {
  ArrayType = 0,
  BooleanType = 1,
  ByteType = 2,
  CaseLabel = 3,
  CharType = 4,
  DefaultLabel = 5,
  DoubleType = 6,
  FloatType = 7,
  IntType = 8,
  LabelList = 9,
  LabelNode = 10,
  LocalClass = 11,
  LocalInterface = 12,
  LongType = 13,
  NullType = 14,
  RemoteUserType = 15,
  ScopedType = 16,
  AnonymousType = 17,
  ShortType = 18,
  UnknownType = 19,
  UnresolvedUserType = 20,
  VoidType = 21,
  ImportDecl = 22,
  PackageDecl = 23,
  ClassObjectDecl = 24,
  NamedFunctionDecl = 25,
  ExplicitConstructorDecl = 26,
  ImplicitConstructorDecl = 27,
  InitializerDecl = 28,
  VarDecl = 29,
  FieldDecl = 30,
  ParmDecl = 31,
  TextLabel = 32,
  ThisDecl = 33,
  SuperDecl = 34,
  BuiltinFieldDecl = 35,
  UnresolvedFieldDecl = 36,
  UnresolvedFunctionDecl = 37,
  BooleanConstant = 38,
  IntConstant = 39,
  LongConstant = 40,
  NullConstant = 41,
  FloatConstant = 42,
  DoubleConstant = 43,
  CharacterConstant = 44,
  StringConstant = 45,
  PlaceholderNode = 46,
  NodeList = 47,
  PackageDictList = 48,
  InitializerList = 49,
  StmtList = 50,
  IdentifierList = 51,
  UserTypeList = 52,
  ArrayRef = 53,
  ComponentRef = 54,
  CompoundExpr = 55,
  ModifyExpr = 56,
  CondExpr = 57,
  PlusModifyExpr = 58,
  MinusModifyExpr = 59,
  MultModifyExpr = 60,
  DivModifyExpr = 61,
  ModModifyExpr = 62,
  AndModifyExpr = 63,
  XorModifyExpr = 64,
  IorModifyExpr = 65,
  LShiftModifyExpr = 66,
  RShiftModifyExpr = 67,
  ZeroRShiftModifyExpr = 68,
  ExplicitCallExpr = 69,
  ThisCallExpr = 70,
  SuperCallExpr = 71,
  PlusExpr = 72,
  MinusExpr = 73,
  MultExpr = 74,
  DivExpr = 75,
  ModExpr = 76,
  CastExpr = 77,
  UnaryPlusExpr = 78,
  NegateExpr = 79,
  LShiftExpr = 80,
  RShiftExpr = 81,
  InstanceOfExpr = 82,
  ZeroRShiftExpr = 83,
  BitIorExpr = 84,
  BitXorExpr = 85,
  BitAndExpr = 86,
  BitNotExpr = 87,
  TruthAndExpr = 88,
  TruthOrExpr = 89,
  TruthNotExpr = 90,
  LTExpr = 91,
  LEExpr = 92,
  GTExpr = 93,
  GEExpr = 94,
  EQExpr = 95,
  NEExpr = 96,
  PreDecrementExpr = 97,
  PreIncrementExpr = 98,
  PostDecrementExpr = 99,
  PostIncrementExpr = 100,
  NewExpr = 101,
  BlockStmt = 102,
  BreakStmt = 103,
  CatchStmt = 104,
  CompoundStmt = 105,
  ContinueStmt = 106,
  DeclStmt = 107,
  DoWhileStmt = 108,
  FinallyStmt = 109,
  ForStmt = 110,
  IfStmt = 111,
  ClassDeclStmt = 112,
  LabelStmt = 113,
  SwitchLabelStmt = 114,
  ReturnStmt = 115,
  SwitchStmt = 116,
  SynchronizedStmt = 117,
  ThrowStmt = 118,
  TryBlockStmt = 119,
  WhileStmt = 120,
  DocNode = 121,
  DocTagNode = 122,
  DocTagList = 123,
  DocStringNode = 124,
  StringType = 125,
  DeleteExpr = 126,
  TypeofExpr = 127,
  VoidExpr = 128,
  NumberType = 129,
  EcmaObjectType = 130,
  NumberConstant = 131,
};
inline constexpr int Count = 132;
}  // namespace NodeCode

// The index of each visit operation in AbstractVisitor's slot order.
namespace VisitorSlot {
enum Value : int {
  NodeList = 0,
  InitializerList = 1,
  StmtList = 2,
  IdentifierList = 3,
  UserTypeList = 4,
  UnknownType = 5,
  UndefinedType = 6,
  UnresolvedUserType = 7,
  ArrayType = 8,
  ScopedType = 9,
  VoidType = 10,
  BooleanType = 11,
  StringType = 12,
  ByteType = 13,
  ShortType = 14,
  IntType = 15,
  LongType = 16,
  NullType = 17,
  FloatType = 18,
  DoubleType = 19,
  NumberType = 20,
  CharType = 21,
  LocalClass = 22,
  LocalInterface = 23,
  EcmaObjectType = 24,
  RemoteUserType = 25,
  ImportDecl = 26,
  PackageDecl = 27,
  VarDecl = 28,
  BuiltinFieldDecl = 29,
  UnresolvedFieldDecl = 30,
  UnresolvedFunctionDecl = 31,
  FieldDecl = 32,
  ParmDecl = 33,
  NamedFunctionDecl = 34,
  ExplicitConstructorDecl = 35,
  ImplicitConstructorDecl = 36,
  InitializerDecl = 37,
  ThisDecl = 38,
  SuperDecl = 39,
  IntConstant = 40,
  LongConstant = 41,
  BooleanConstant = 42,
  FloatConstant = 43,
  DoubleConstant = 44,
  NumberConstant = 45,
  CharacterConstant = 46,
  StringConstant = 47,
  NullConstant = 48,
  UnaryPlusExpr = 49,
  NegateExpr = 50,
  BitNotExpr = 51,
  TruthNotExpr = 52,
  ArrayRef = 53,
  ComponentRef = 54,
  CompoundExpr = 55,
  ModifyExpr = 56,
  PlusModifyExpr = 57,
  MinusModifyExpr = 58,
  MultModifyExpr = 59,
  DivModifyExpr = 60,
  ModModifyExpr = 61,
  AndModifyExpr = 62,
  XorModifyExpr = 63,
  IorModifyExpr = 64,
  LShiftModifyExpr = 65,
  RShiftModifyExpr = 66,
  ZeroRShiftModifyExpr = 67,
  ExplicitCallExpr = 68,
  ThisCallExpr = 69,
  SuperCallExpr = 70,
  PlusExpr = 71,
  MinusExpr = 72,
  MultExpr = 73,
  DivExpr = 74,
  ModExpr = 75,
  CastExpr = 76,
  LShiftExpr = 77,
  RShiftExpr = 78,
  ZeroRShiftExpr = 79,
  InstanceOfExpr = 80,
  BitIorExpr = 81,
  BitXorExpr = 82,
  BitAndExpr = 83,
  TruthAndExpr = 84,
  TruthOrExpr = 85,
  LTExpr = 86,
  LEExpr = 87,
  GTExpr = 88,
  GEExpr = 89,
  EQExpr = 90,
  NEExpr = 91,
  PreDecrementExpr = 92,
  PostDecrementExpr = 93,
  PreIncrementExpr = 94,
  PostIncrementExpr = 95,
  NewExpr = 96,
  CondExpr = 97,
  LabelStmt = 98,
  SwitchLabelStmt = 99,
  ClassObjectDecl = 100,
  ClassDeclStmt = 101,
  AnonymousType = 102,
  IfStmt = 103,
  BlockStmt = 104,
  WhileStmt = 105,
  ReturnStmt = 106,
  ThrowStmt = 107,
  SynchronizedStmt = 108,
  CatchStmt = 109,
  FinallyStmt = 110,
  CompoundStmt = 111,
  DoWhileStmt = 112,
  ForStmt = 113,
  SwitchStmt = 114,
  DeclStmt = 115,
  TryBlockStmt = 116,
  BreakStmt = 117,
  ContinueStmt = 118,
  DocNode = 119,
  DocTagNode = 120,
  DocTagList = 121,
  DocStringNode = 122,
  LabelNode = 123,
  DeleteExpr = 124,
  VoidExpr = 125,
  TypeofExpr = 126,
};
inline constexpr int Count = 127;
}  // namespace VisitorSlot

// Node categories tested by Node::isA; passed by value.
enum TreeMetaCode : int {
  LabelMeta = 0,
  TypeMeta = 1,
  PrimitiveTypeMeta = 2,
  UserTypeMeta = 3,
  NamedUserTypeMeta = 4,
  IntegralTypeMeta = 5,
  RealTypeMeta = 6,
  DeclMeta = 7,
  FunctionDeclMeta = 8,
  ConstructorDeclMeta = 9,
  TypedDeclMeta = 10,
  ConstantMeta = 11,
  ExprMeta = 12,
  UnaryExprMeta = 13,
  BinaryExprMeta = 14,
  CallExprMeta = 15,
  StmtMeta = 16,
  PackageDeclMeta = 17,
  PlaceholderMeta = 18,
  DocMeta = 19,
};
inline constexpr int TreeMetaCodeCount = 20;

// Operator associativity answered by Node::getPrecedence.
enum Associativity : int { LeftToRight = 0, RightToLeft = 1 };

// Forward declarations of every class named by the tables above.
class AndModifyExpr;
class AnonymousType;
class ArrayRef;
class ArrayType;
class BitAndExpr;
class BitIorExpr;
class BitNotExpr;
class BitXorExpr;
class BlockStmt;
class BooleanConstant;
class BooleanType;
class BreakStmt;
class BuiltinFieldDecl;
class ByteType;
class CaseLabel;
class CastExpr;
class CatchStmt;
class CharType;
class CharacterConstant;
class ClassDeclStmt;
class ClassObjectDecl;
class ComponentRef;
class CompoundExpr;
class CompoundStmt;
class CondExpr;
class ContinueStmt;
class DeclStmt;
class DefaultLabel;
class DeleteExpr;
class DivExpr;
class DivModifyExpr;
class DoWhileStmt;
class DocNode;
class DocStringNode;
class DocTagList;
class DocTagNode;
class DoubleConstant;
class DoubleType;
class EQExpr;
class EcmaObjectType;
class ExplicitCallExpr;
class ExplicitConstructorDecl;
class FieldDecl;
class FinallyStmt;
class FloatConstant;
class FloatType;
class ForStmt;
class GEExpr;
class GTExpr;
class IdentifierList;
class IfStmt;
class ImplicitConstructorDecl;
class ImportDecl;
class InitializerDecl;
class InitializerList;
class InstanceOfExpr;
class IntConstant;
class IntType;
class IorModifyExpr;
class LEExpr;
class LShiftExpr;
class LShiftModifyExpr;
class LTExpr;
class LabelList;
class LabelNode;
class LabelStmt;
class LocalClass;
class LocalInterface;
class LongConstant;
class LongType;
class MinusExpr;
class MinusModifyExpr;
class ModExpr;
class ModModifyExpr;
class ModifyExpr;
class MultExpr;
class MultModifyExpr;
class NEExpr;
class NamedFunctionDecl;
class NegateExpr;
class NewExpr;
class NodeList;
class NullConstant;
class NullType;
class NumberConstant;
class NumberType;
class PackageDecl;
class PackageDictList;
class ParmDecl;
class PlaceholderNode;
class PlusExpr;
class PlusModifyExpr;
class PostDecrementExpr;
class PostIncrementExpr;
class PreDecrementExpr;
class PreIncrementExpr;
class RShiftExpr;
class RShiftModifyExpr;
class RemoteUserType;
class ReturnStmt;
class ScopedType;
class ShortType;
class StmtList;
class StringConstant;
class StringType;
class SuperCallExpr;
class SuperDecl;
class SwitchLabelStmt;
class SwitchStmt;
class SynchronizedStmt;
class TextLabel;
class ThisCallExpr;
class ThisDecl;
class ThrowStmt;
class TruthAndExpr;
class TruthNotExpr;
class TruthOrExpr;
class TryBlockStmt;
class TypeofExpr;
class UnaryPlusExpr;
class UndefinedType;
class UnknownType;
class UnresolvedFieldDecl;
class UnresolvedFunctionDecl;
class UnresolvedUserType;
class UserTypeList;
class VarDecl;
class VoidExpr;
class VoidType;
class WhileStmt;
class XorModifyExpr;
class ZeroRShiftExpr;
class ZeroRShiftModifyExpr;
