/*
 * Awaits a journal write and turns a failure into a logged reason for the caller, which
 * journalNotice() words for the cashier.
 */
#include "sale/journal_attempt.h"

#include <QCoreApplication>
#include <exception>
#include <utility>

#include "sale/failure_text.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<QString>> journalAttempt(QCoro::Task<> write, QString what) {
    try {
        co_await std::move(write);
        co_return std::nullopt;
    } catch (...) {
        const QString reason = stripExceptionPrefix(failureText(std::current_exception()));
        qCWarning(posLog).noquote() << what + QStringLiteral(" not in the journal: ") + reason;
        co_return reason;
    }
}

// Takes the reason as journalAttempt() gives it, without the prefix and not yet translated.
QString journalNotice(const QString& reason) {
    return QCoreApplication::translate("Journal", "Not written to the journal: %1")
        .arg(FailureTranslation::translated(reason));
}
