/*
 * Keeps a small queue of prebuilt cart rows and refills it by timer. take() hands out the front
 * one and watches it; its first paint restarts the timer, whose timeout runs topUp().
 */
#include "screens/sale/pos_spare_rows.h"

#include <QEvent>

#include "screens/sale/pos_cart_column.h"
#include "screens/sale/pos_cart_row.h"

namespace {

const QString kSpareName = QStringLiteral("cartRowSpare");
// Left of the column, which clips its children: never drawn, never under the pointer.
constexpr int kOutOfSight = -32000;

}  // namespace

PosSpareRows::PosSpareRows(PosCartColumn* column, QObject* parent)
    : QObject(parent), m_column(column) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &PosSpareRows::topUp);
    // The first ones once the screen is up and the column has its width.
    m_quiet.start();
}

PosCartRow* PosSpareRows::take() {
    PosCartRow* row = nullptr;
    // A queued row that was deleted elsewhere reads as null through its QPointer and is skipped.
    while (row == nullptr && !m_ready.empty()) {
        row = m_ready.front();
        m_ready.pop_front();
    }
    if (row != nullptr) {
        row->setEnabled(true);
    } else {
        row = new PosCartRow(m_column);
    }
    row->installEventFilter(this);
    return row;
}

bool PosSpareRows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // One paint is enough: left installed, the filter would restart the timer at each repaint
        // of the row.
        watched->removeEventFilter(this);
        m_quiet.start();
    }
    return QObject::eventFilter(watched, event);
}

void PosSpareRows::topUp() {
    // The column may have changed width since these were made.
    for (PosCartRow* row : m_ready) {
        if (row != nullptr) {
            row->resize(m_column->cardWidth(), row->height());
        }
    }
    while (m_ready.size() < kSpares) {
        auto* row = new PosCartRow(m_column);
        row->setObjectName(kSpareName);
        row->setEnabled(false);
        // Polished first, so that sizeHint() below counts the style's fonts and padding.
        row->ensurePolished();
        row->move(kOutOfSight, 0);
        row->resize(m_column->cardWidth(), row->sizeHint().height());
        row->show();
        m_ready.emplace_back(row);
    }
}
