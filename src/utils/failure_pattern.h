#pragma once

#include <QString>
#include <vector>

// A failure message with arguments, defined once where it is raised:
//     const FailurePattern kNetworkError(QT_TRANSLATE_NOOP("Failure", "Network error: %1"));
//     throw Failure(kNetworkError.arg(description));
// The message it makes is English, as every failure message is inside the core; being
// registered lets FailureTranslation know the finished text again at display and build it anew
// from the translated pattern. Arguments are texts (QString::number for a number).
class FailurePattern {
public:
    // source: the English pattern with %1, %2, ... for the arguments; it must outlive the
    // program, as a string literal does.
    explicit FailurePattern(const char* source);

    template <typename... Texts>
    QString arg(const Texts&... texts) const {
        return QString::fromUtf8(m_source).arg(texts...);
    }
    const char* source() const { return m_source; }

    // Every pattern made so far, each once, in the order they were first made.
    static std::vector<QString> registered();

private:
    const char* m_source;
};
