// The switch that makes the built-in rules built afterwards use their Japanese texts ("-Locale_Ja",
// "-locale ja_JP"); kept here until the rule framework takes it over.
#pragma once

void setRulesLocaleJa();
// 10 once the switch was given, else 0.
int rulesLocale();
