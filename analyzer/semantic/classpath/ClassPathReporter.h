// ClassPathReporter: where the class-file reader posts the problems a user must see. The binding
// forwards them to the parse engine's message channel; tests collect them.
#pragma once

#include <string>

class ClassPathReporter {
public:
    virtual ~ClassPathReporter() = default;
    // One error message, such as "Bad tag in .class file (13)".
    virtual void error(const std::string& text) = 0;
};
