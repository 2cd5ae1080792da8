/*
 * While an object lives, its static handler takes every Qt message, stores those whose category
 * matches, and passes each one on. The state is static because Qt takes a plain function pointer,
 * so a second capture would overwrite the first one's. A mutex guards the stored lines, since
 * messages can come from several threads.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

#include "utils/log_categories.h"

// Keeps the console lines of one logging category ("dorix.pos") while it lives; they still
// reach the console. One at a time.
class LogCapture {
public:
    explicit LogCapture(const char* category) {
        // Only the pointer is kept, so the string must outlive the capture.
        s_category = category;
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const {
        QMutexLocker lock(&s_mutex);
        return s_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr && std::strcmp(context.category, s_category) == 0) {
            QMutexLocker lock(&s_mutex);
            s_lines << Logging::taggedMessage(context.category, text);
        }
        // The lock has ended with its block, so the earlier handler runs without it.
        if (s_previous != nullptr) {
            s_previous(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n",
                         qPrintable(qFormatLogMessage(
                             type, context, Logging::taggedMessage(context.category, text))));
        }
    }

    static inline const char* s_category = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
};
