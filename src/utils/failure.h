#pragma once

#include <QString>
#include <exception>
#include <string>

// A reported failure with one message for the cashier, in English: screens show it in the
// cashier's language through FailureTranslation. Any other exception is a programming error
// and is never searched for marker words.
class Failure : public std::exception {
public:
    explicit Failure(QString message);

    const QString& message() const { return m_message; }
    // "Exception: " + message: the form screens strip and services search.
    QString toString() const;
    const char* what() const noexcept override;

private:
    QString m_message;
    std::string m_text;
};

// Removes every "Exception: " from a failure's text, as screens show it.
QString stripExceptionPrefix(QString text);
