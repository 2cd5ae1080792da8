#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

struct SalesHistoryRecord;

// One sale in the history list: receipt number, date and item count, cashier and till,
// total and a payment tag tinted with the method's colour. The whole card is one button.
class SalesHistoryCard : public QPushButton {
    Q_OBJECT

public:
    SalesHistoryCard(const SalesHistoryRecord& record, const QString& dateText,
                     const QString& currencySymbol, const QColor& paymentColor,
                     QWidget* parent = nullptr);

    // Sized by its layout of labels, not by a button text it does not have.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};
