#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QLineEdit;

// A barcode scanner is a keyboard that types a whole code within a few milliseconds and ends
// it with Enter. When such a burst lands in another field of the sale screen (the amount
// paid, the voucher, the search, the customer fields), the field is given back the text it
// had before the burst and the code is handed on as a scan. A person typing, with tens of
// milliseconds or more between keys, is left alone.
class ScannerBurstFilter : public QObject {
    Q_OBJECT

public:
    // Keys at most this far apart (by the events' own time stamps) belong to one burst.
    static constexpr unsigned long kMaxGapMs = 40;
    // Shorter bursts are not taken for codes.
    static constexpr int kMinLength = 4;

    explicit ScannerBurstFilter(QObject* parent = nullptr);

    void watch(QLineEdit* field);

signals:
    void scanned(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Burst {
        QString code;
        QString textBefore;
        int cursorBefore = 0;
        unsigned long lastKeyAt = 0;
    };

    QHash<QObject*, Burst> m_bursts;
};
