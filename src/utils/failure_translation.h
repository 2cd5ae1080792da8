#pragma once

#include <QString>

// How a failure's message reaches the cashier in the language installed at start.
//
// Inside the core every message stays in its English source form, so the marker words that tell
// a lost connection from a refusal (backoffice/lost_connection) read the same in any language.
// Where a fixed message is defined it is registered for lupdate with
// QT_TRANSLATE_NOOP("Failure", "..."); a message with arguments is a FailurePattern. A screen
// translates at display, with translated(): the notice bar does it for every notice it shows,
// and a screen that puts a message into a text of its own translates the message first.
namespace FailureTranslation {

// The context of every failure message in the catalogues.
inline constexpr const char* context = "Failure";

// The text in the installed language: its catalogue entry when it has one; else the registered
// pattern that makes it (the one with the most fixed text when several do), translated and
// filled with its arguments, each translated in turn; else the text as it is (a back office's
// own words, a message of the system).
QString translated(const QString& text);

}  // namespace FailureTranslation
