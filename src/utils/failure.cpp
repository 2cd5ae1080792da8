#include "utils/failure.h"

#include <utility>

#include "utils/failure_pattern.h"

namespace {
const QString kPrefix = QStringLiteral("Exception: ");
// Registered so that a screen that shows the whole text form shows its message translated.
const FailurePattern kTextForm(QT_TRANSLATE_NOOP("Failure", "Exception: %1"));
}  // namespace

Failure::Failure(QString message)
    : m_message(std::move(message)), m_text(kTextForm.arg(m_message).toStdString()) {}

QString Failure::toString() const {
    return kTextForm.arg(m_message);
}

const char* Failure::what() const noexcept {
    return m_text.c_str();
}

QString stripExceptionPrefix(QString text) {
    return text.remove(kPrefix);
}
