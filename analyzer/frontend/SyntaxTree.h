// All node classes of the front end's syntax tree and the visitor interface, for passes that use many.
#pragma once

#include "AbstractVisitor.h"
#include "ConstantNode.h"
#include "DeclNode.h"
#include "ExprNode.h"
#include "LabelNode.h"
#include "Node.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "StmtNode.h"
#include "TypeNode.h"
