// Storage of the rules' locale switch.
#include "RuleLocale.h"

namespace {
int localeJa = 0;
}

void setRulesLocaleJa() {
  localeJa = 10;
}

int rulesLocale() {
  return localeJa;
}
