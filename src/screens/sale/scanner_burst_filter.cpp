/*
 * Tells a scanner from a typist by the time between keys. Keys reach the field as usual while a
 * copy is gathered in its Burst; if Enter follows quickly on a long enough run, the field is put
 * back and scanned() is emitted.
 */
#include "screens/sale/scanner_burst_filter.h"

#include <QKeyEvent>
#include <QLineEdit>

ScannerBurstFilter::ScannerBurstFilter(QObject* parent) : QObject(parent) {}

void ScannerBurstFilter::watch(QLineEdit* field) {
    field->installEventFilter(this);
    // The map is keyed by address, so a dead field's entry must go before a new object can reuse
    // it.
    connect(field, &QObject::destroyed, this, [this](QObject* gone) { m_bursts.remove(gone); });
}

bool ScannerBurstFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* field = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!field || key->isAutoRepeat()) {
        return false;
    }
    Burst& burst = m_bursts[watched];
    const bool quick = !burst.code.isEmpty() && key->timestamp() >= burst.lastKeyAt &&
                       key->timestamp() - burst.lastKeyAt <= kMaxGapMs;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Copied and cleared first, because the signals below may run code that comes back to this
        // filter.
        const Burst ended = burst;
        burst = Burst{};
        if (!quick || ended.code.size() < kMinLength) {
            return false;
        }
        field->setText(ended.textBefore);
        field->setCursorPosition(ended.cursorBefore);
        // Whoever follows the field's edits learns of the text it has again.
        emit field->textEdited(field->text());
        emit scanned(ended.code);
        return true;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint()) {
        burst = Burst{};
        return false;
    }
    // A pause starts a new burst. The key has not reached the field yet, so this is the text
    // without it.
    if (!quick) {
        burst = Burst{};
        burst.textBefore = field->text();
        burst.cursorBefore = field->cursorPosition();
    }
    burst.code += text;
    burst.lastKeyAt = key->timestamp();
    return false;
}
