/*
 * Formats a finished campaign as plain text, one figure to a line, with dots between label and
 * value. campaignReport() takes the counts from the result and its ledger verdict, and the row()
 * helpers lay them out. The closing sentence depends on holds(), after any problems the verdict
 * lists.
 */
#include "campaign_report.h"

#include <QStringList>

namespace {

// The longest label written out here, the one for the full disk, has 43 characters and so keeps
// one dot. leftJustified() does not cut a longer label; its value would just move to the right.
constexpr int kLabelWidth = 44;

QString row(const QString& label, const QString& value) {
    return label.leftJustified(kLabelWidth, QLatin1Char('.')) + QLatin1Char(' ') + value;
}

// Int counts widen to long long, so this overload serves them as well as the 64-bit ones.
QString row(const QString& label, long long value) {
    return row(label, QString::number(value));
}

}  // namespace

QString campaignReport(const CampaignOptions& options, const CampaignResult& result) {
    const LedgerVerdict& verdict = result.verdict;
    QStringList lines;
    lines << QStringLiteral("Fault campaign: seed %1, %2 products, checkout budget %3 ms")
                 .arg(options.seed)
                 .arg(options.products)
                 .arg(options.budget.count());
    lines << row(QStringLiteral("Sales ordered"), result.orders);
    lines << row(QStringLiteral("Sales paid (in the ledger)"), verdict.paid);
    lines << row(QStringLiteral("  recorded online"), verdict.recordedOnline);
    lines << row(QStringLiteral("  queued and synced"), verdict.queuedAndSynced);
    lines << row(QStringLiteral("  cashier told nothing (killed)"),
                 QStringLiteral("%1, of which at the back office %2")
                     .arg(verdict.untold)
                     .arg(verdict.untoldRecorded));
    lines << row(QStringLiteral("  cashier told the sale failed"), verdict.toldFailed);
    lines << QStringLiteral("Faults injected (armed / struck)");
    // Walks the full list of faults, so one that never came up still gets a row with 0 / 0. The
    // maps hold only what occurred, and at() throws on a missing key, hence the count() test
    // first.
    for (const Storm::Fault fault : Storm::kFaults) {
        lines << row(
            QStringLiteral("  ") + QString::fromLatin1(Storm::name(fault)),
            QStringLiteral("%1 / %2")
                .arg(result.faultsArmed.count(fault) ? result.faultsArmed.at(fault) : 0)
                .arg(result.faultsStruck.count(fault) ? result.faultsStruck.at(fault) : 0));
    }
    lines << row(
        QStringLiteral("Disk full during a payment (armed / struck)"),
        QStringLiteral("%1 / %2").arg(result.diskFullArmed).arg(result.queueWritesRefused));
    lines << row(QStringLiteral("  failed carts paid again"), result.cartsPaidAgain);
    lines << row(QStringLiteral("Terminal kills (SIGKILL)"), result.killCount());
    for (const Storm::Kill kill : Storm::kKills) {
        lines << row(QStringLiteral("  ") + QString::fromLatin1(Storm::name(kill)),
                     result.kills.count(kill) ? result.kills.at(kill) : 0);
    }
    lines << row(QStringLiteral("Terminal restarts"), result.terminalRestarts);
    int sandboxKills = 0;
    for (const auto& [where, count] : result.sandboxKills) {
        sandboxKills += count;
    }
    lines << row(QStringLiteral("Sandbox kills (SIGKILL)"), sandboxKills);
    for (const Storm::SandboxKill kill : Storm::kSandboxKills) {
        lines << row(QStringLiteral("  ") + QString::fromLatin1(Storm::name(kill)),
                     result.sandboxKills.count(kill) ? result.sandboxKills.at(kill) : 0);
    }
    lines << row(QStringLiteral("Sandbox restarts on the same data"), result.sandboxRestarts);
    // The number in brackets is part of the first: 12 (3) means twelve commands, three of which
    // asked for more than one run.
    lines << row(QStringLiteral("Sync commands (two runs together)"),
                 QStringLiteral("%1 (%2)").arg(result.syncCommands).arg(result.doubleSyncs));
    lines << row(QStringLiteral("Lost"), verdict.lost);
    lines << row(QStringLiteral("Duplicated"), verdict.duplicated);
    lines << row(QStringLiteral("Mismatched"), verdict.mismatched);
    lines << row(QStringLiteral("At the back office, not in the ledger"), verdict.unknown);
    lines << row(QStringLiteral("Still queued at the end"), result.stillQueued);
    lines << row(QStringLiteral("Wall time"),
                 QStringLiteral("%1 s").arg(result.wallTime.count(), 0, 'f', 1));
    for (const QString& problem : verdict.problems) {
        lines << QStringLiteral("PROBLEM ") + problem;
    }
    // holds() also requires an empty queue, so a single sale still queued gives the failure line
    // even when the verdict itself holds.
    lines << (result.holds() ? QStringLiteral("Every sale the cashier was told of is at the back "
                                              "office exactly once, as it was paid.")
                             : QStringLiteral("FAILED: the ledger and the back office disagree."));
    // join() puts breaks only between lines, so the last one is ended here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
