// The styles and answers of a message (core/windows/message_window.h shows it; the data library
// hands it to its reporter, core/reporter.h).
#pragma once

#include <cstdint>

namespace core {

// Styles: the sums of button, icon and default-button flags the window knows.
enum MessageStyle : std::int16_t {
    kStyleYesNo = 4,                   // Yes, No; question icon; Yes has the focus
    kStyleCritical = 16,               // OK; critical icon
    kStyleQuestionYesNo = 36,          // Yes, No; question icon; Yes has the focus
    kStyleExclamation = 48,            // OK; exclamation icon
    kStyleInformation = 64,            // OK; information icon
    kStyleQuestionNoDefault = 292,     // Yes, No; question icon; No has the focus
    kStyleExclamationNoDefault = 308,  // Yes, No; exclamation icon; No has the focus
};

// Answers: 0 when the window was closed without a button.
enum MessageAnswer : std::int16_t { kAnswerNone = 0, kAnswerOk = 1, kAnswerYes = 6, kAnswerNo = 7 };

}  // namespace core
