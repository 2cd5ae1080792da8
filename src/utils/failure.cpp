/*
 * Carries a failure's message with its prefixed text.
 */
#include "utils/failure.h"

#include <utility>

namespace {
const QString kPrefix = QStringLiteral("Exception: ");
}

// The text is kept as a member because what() returns a pointer into it; m_message is declared
// first, so it is ready here.
Failure::Failure(QString message)
    : m_message(std::move(message)), m_text((kPrefix + m_message).toStdString()) {}

QString Failure::toString() const {
    return kPrefix + m_message;
}

const char* Failure::what() const noexcept {
    return m_text.c_str();
}

QString stripExceptionPrefix(QString text) {
    return text.remove(kPrefix);
}
