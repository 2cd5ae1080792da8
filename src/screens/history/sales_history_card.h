#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QLabel;
struct SalesHistoryRecord;

// One sale in the history list: receipt number, date and item count, cashier and till,
// total and a payment tag tinted with the method's colour. The whole card is one button. It
// paints its card, the receipt badge's disc and the tag's tint itself and its labels carry no
// style sheet: a list of thousands of sales builds and scrolls without re-polishing each one.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    // The edge follows the pointer.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_paymentColor;
    QLabel* m_badge;
    QLabel* m_tag;
};
