#pragma once

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/pole_display_setting.h"
#include "support/pty_pair.h"

// A customer's pole display on a pseudo-terminal: it takes whatever the till writes as it comes
// (or, stuck, takes nothing, and the line fills up) and reads the screens back out of the bytes
// (the Epson commands PoleDisplay speaks). The till reaches it
// through a link in a temporary folder, as a shop reaches it through /dev/serial/by-id; after an
// unplug a new pty appears behind the same path. Texts are read back as Latin-1: tests show
// plain ASCII.
class PtyPoleDisplay {
public:
    explicit PtyPoleDisplay(int columns = 20, int lines = 2);

    // The setting a till uses for this display.
    PoleDisplaySetting setting() const;

    // Every byte the till wrote since the display was plugged in.
    const QByteArray& received();
    // The screens written so far, oldest first, each one line per display line.
    std::vector<QStringList> screens();
    // The newest screen; empty before any was written.
    QStringList shown();
    // The initialisations received (ESC @), one per start of the display.
    int initialisations();

    // Stuck, the display reads nothing more until it is let go.
    void setStuck(bool stuck);

    void unplug();
    void plugIn();

private:
    int m_columns;
    int m_lines;
    QTemporaryDir m_folder;
    QString m_link;
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_received;
    bool m_stuck = false;
};
