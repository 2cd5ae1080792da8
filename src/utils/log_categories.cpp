/*
 * Defines the terminal's logging categories and the handler that writes their messages. Once
 * install() has run, Qt passes each enabled message to the handler, which tags it by category,
 * applies the message pattern and writes one line to standard error.
 */
#include "utils/log_categories.h"

#include <QString>
#include <cstdio>

Q_LOGGING_CATEGORY(auditLog, "dorix.audit")
Q_LOGGING_CATEGORY(authLog, "dorix.auth")
Q_LOGGING_CATEGORY(backOfficeLog, "dorix.backoffice")
Q_LOGGING_CATEGORY(databaseLog, "dorix.db")
Q_LOGGING_CATEGORY(devicesLog, "dorix.devices")
Q_LOGGING_CATEGORY(historyLog, "dorix.history")
Q_LOGGING_CATEGORY(navigationLog, "dorix.nav")
Q_LOGGING_CATEGORY(posLog, "dorix.pos")
Q_LOGGING_CATEGORY(preferencesLog, "dorix.prefs")
Q_LOGGING_CATEGORY(settingsLog, "dorix.settings")
Q_LOGGING_CATEGORY(shiftLog, "dorix.shift")
Q_LOGGING_CATEGORY(startLog, "dorix.start")
Q_LOGGING_CATEGORY(syncLog, "dorix.sync")
Q_LOGGING_CATEGORY(tillLog, "dorix.till")

namespace {

void toStandardError(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The tag joins the message before formatting, so it shows wherever a pattern puts %{message}.
    const QString line =
        qFormatLogMessage(type, context, Logging::taggedMessage(context.category, message));
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    // Flushed per message, so that a fatal one is out before Qt aborts the program.
    std::fflush(stderr);
}

}  // namespace

namespace Logging {

QString taggedMessage(const char* category, const QString& message) {
    static const QLatin1String kPrefix("dorix.");
    const QLatin1String name(category == nullptr ? "" : category);
    // Categories of Qt or other libraries lack the prefix and keep their message untouched.
    if (!name.startsWith(kPrefix)) {
        return message;
    }
    return QLatin1Char('[') + QString(name.sliced(kPrefix.size())).toUpper() + QLatin1String("] ") +
           message;
}

void install() {
    qSetMessagePattern(QStringLiteral("%{message}"));
    qInstallMessageHandler(toStandardError);
}

}  // namespace Logging
