#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The journal entry of work already done (a sale recorded, a receipt printed, cash counted
// out): written, or, when the journal cannot take it, the work stands and the console says
// why: what + " not in the journal: " + the reason. Never fails; gives why the entry was not
// written, for the cashier's notice.
QCoro::Task<std::optional<QString>> journalAttempt(QCoro::Task<> write, QString what);

// The cashier's notice of an entry the journal did not take.
QString journalNotice(const QString& reason);
