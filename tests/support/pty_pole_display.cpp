/*
 * A socket notifier on the pty's master drains what the till writes into m_received, and the
 * queries drain once more before they parse it. Parsing starts from the first byte each time, and
 * m_received is kept through unplug() and plugIn(), so screens and counts span both. While stuck,
 * nothing is drained and the queries see only the earlier bytes.
 */
#include "support/pty_pole_display.h"

namespace {

constexpr char kUs = 0x1F;
constexpr char kHome = 0x0B;

}  // namespace

PtyPoleDisplay::PtyPoleDisplay(int columns, int lines) : m_columns(columns), m_lines(lines) {
    m_link = m_folder.filePath(QStringLiteral("pole-display"));
    plugIn();
}

PoleDisplaySetting PtyPoleDisplay::setting() const {
    PoleDisplaySetting setting;
    setting.line.port = m_link;
    setting.columns = m_columns;
    setting.lines = m_lines;
    return setting;
}

const QByteArray& PtyPoleDisplay::received() {
    if (m_pty && !m_stuck) {
        m_received += m_pty->readAvailable();
    }
    return m_received;
}

void PtyPoleDisplay::setStuck(bool stuck) {
    m_stuck = stuck;
    // Unread bytes keep the descriptor readable, so an enabled notifier would fire again and again
    // while stuck.
    if (m_notifier) {
        m_notifier->setEnabled(!stuck);
    }
}

std::vector<QStringList> PtyPoleDisplay::screens() {
    const QByteArray& bytes = received();
    // A whole screen: home, the first line, then the cursor moved to each further line and
    // that line, every line exactly the display's width.
    const qsizetype lineMove = 4;
    // For 20 columns and 2 lines: 1 + 20 + 1 * (4 + 20) = 45 bytes. A screen still being written
    // is shorter and is left out.
    const qsizetype screenSize = 1 + m_columns + (m_lines - 1) * (lineMove + m_columns);
    std::vector<QStringList> found;
    for (qsizetype at = bytes.indexOf(kHome); at >= 0 && at + screenSize <= bytes.size();
         at = bytes.indexOf(kHome, at + screenSize)) {
        QStringList screen;
        qsizetype cursor = at + 1;
        for (int line = 0; line < m_lines; ++line) {
            if (line > 0) {
                // Only the first two of the four bytes of a cursor move are checked. Without them
                // the screen stays short of m_lines and is dropped.
                if (bytes[cursor] != kUs || bytes[cursor + 1] != '$') {
                    break;
                }
                cursor += lineMove;
            }
            screen.append(QString::fromLatin1(bytes.mid(cursor, m_columns)));
            cursor += m_columns;
        }
        if (screen.size() == m_lines) {
            found.push_back(screen);
        }
    }
    return found;
}

QStringList PtyPoleDisplay::shown() {
    const std::vector<QStringList> all = screens();
    return all.empty() ? QStringList() : all.back();
}

int PtyPoleDisplay::initialisations() {
    return static_cast<int>(received().count(QByteArrayLiteral("\x1B@")));
}

void PtyPoleDisplay::unplug() {
    // Takes what the till wrote before the cable went, as closing the master loses unread bytes.
    received();
    m_notifier.reset();
    m_pty->hangUp();
}

void PtyPoleDisplay::plugIn() {
    // The old notifier goes first, because replacing m_pty closes the descriptor it watches.
    m_notifier.reset();
    m_pty = std::make_unique<PtyPair>();
    PtyPair::pointLink(m_link, m_pty->slavePath());
    m_notifier = std::make_unique<QSocketNotifier>(m_pty->masterFd(), QSocketNotifier::Read);
    m_notifier->setEnabled(!m_stuck);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { received(); });
}
