/*
 * Builds an overlay child of the host that paints a dimmed ground and centres a card with the
 * facts of one finished sale. The constructor does nearly all the work: it lays out the card,
 * wires the buttons and keys, starts watching the host for resizes and shows itself, keeping
 * nothing of the sale afterwards. Either button goes through finish(), which hides and closes the
 * overlay, and then emits its own choice signal.
 */
#include "screens/sale/pos_receipt_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/sale/pos_key_map.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/glyph.h"
#include "widgets/notice_slot.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

// Hands the same label back so that it can be named, wrapped and added to a layout in a single
// expression.
QLabel* named(QLabel* label, const QString& name) {
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PosReceiptDialog::PosReceiptDialog(const Sale& sale, const QString& symbol, QWidget* host)
    : QWidget(host), m_panel(new QFrame(this)) {
    setObjectName(QStringLiteral("receiptDialog"));
    // The delete that close() brings is deferred, which lets the button handlers still emit from
    // this object after finish() has closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    const QString title =
        sale.isOffline ? tr("Sale Saved Offline") : tr("Sale Complete");
    setAccessibleName(title);

    m_panel->setObjectName(QStringLiteral("receiptPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#receiptPanel { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; }")
            .arg(styleColour(AppColors::surface), styleColour(AppColors::outline)));
    m_panel->setMinimumWidth(420);
    m_panel->setMaximumWidth(520);
    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(16, 16, 16, 16);
    // The alignment keeps the card at its own preferred size, between 420 and 520 pixels wide,
    // instead of stretching it over the overlay.
    centre->addWidget(m_panel, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    auto* heading = new QHBoxLayout;
    heading->addWidget(sale.isOffline
                           ? Glyph::label(MaterialIcon::cloudOff, 28, AppColors::amber)
                           : Glyph::label(MaterialIcon::checkCircle, 28, AppColors::success));
    heading->addWidget(
        named(plainLabel(title, 20, 700, AppColors::textStrong), QStringLiteral("receiptTitle")),
        1);
    column->addLayout(heading);

    column->addWidget(
        named(plainLabel(tr("Receipt: %1").arg(sale.receiptNumber), 15, 700, AppColors::textStrong),
              QStringLiteral("receiptNumberLine")));
    column->addWidget(named(plainLabel(tr("Total: %1").arg(formatMoney(symbol, sale.total)), 15,
                                       400, AppColors::textStrong),
                            QStringLiteral("receiptTotalLine")));
    // A voucher code without a positive discount gives no line. The two-argument arg() fills both
    // places in one pass, so a code that itself contained %2 would be shown as it is.
    if (sale.voucherCode && sale.discount > 0) {
        column->addWidget(
            named(plainLabel(tr("Voucher: %1 (\u2212%2)")
                                 .arg(*sale.voucherCode, formatMoney(symbol, sale.discount)),
                             15, 500, AppColors::success),
                  QStringLiteral("receiptVoucherLine")));
    }
    if (sale.changeDue > 0) {
        column->addWidget(
            named(plainLabel(tr("Change: %1").arg(formatMoney(symbol, sale.changeDue)), 17, 700,
                             AppColors::success),
                  QStringLiteral("receiptChangeLine")));
    }
    if (sale.isOffline) {
        auto* box = new QFrame;
        box->setObjectName(QStringLiteral("offlineNote"));
        // The id selector confines the tint to the box; bare declarations would also reach the
        // label inside it.
        box->setStyleSheet(QStringLiteral("#offlineNote { ") + tintedStyle(AppColors::amber) +
                           QStringLiteral(" }"));
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(12, 10, 12, 10);
        line->addWidget(named(plainLabel(tr("This sale was saved offline. It will sync "
                                            "automatically when connection is restored."),
                                         13, 500, AppColors::amberText),
                              QStringLiteral("offlineNoteText")));
        column->addWidget(box);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* newSale = new QPushButton(tr("New Sale"));
    newSale->setObjectName(QStringLiteral("newSaleButton"));
    newSale->setAccessibleName(tr("New Sale"));
    newSale->setProperty("flat", true);
    QPushButton* print = labelledButton(MaterialIcon::print, tr("Print Receipt"),
                                        QStringLiteral("printReceiptButton"));
    buttons->addWidget(newSale);
    buttons->addWidget(print);
    column->addSpacing(6);
    // A notice about this sale (a print that failed) shows on the card, not under it.
    auto* foot = new QVBoxLayout;
    foot->setSpacing(0);
    foot->addLayout(buttons);
    foot->addWidget(new NoticeSlot);
    column->addLayout(foot);
    connect(newSale, &QPushButton::clicked, this, [this] {
        finish();
        emit newSaleChosen();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        finish();
        emit printChosen();
    });
    PosKeyMap::install(
        this, PosKeyMap::Place::receiptDialog,
        [](PosKeyMap::Command, QWidget* control) { PosKeyMap::useControl(control); });

    // The overlay takes the host's size by hand, here and again through the filter on each resize.
    // raise() then puts it above its siblings, and taking the focus draws the keys away from the
    // field beneath.
    host->installEventFilter(this);
    setGeometry(host->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

bool PosReceiptDialog::eventFilter(QObject* watched, QEvent* event) {
    // By the time this event arrives the host already has its new rectangle. The event is passed
    // on, not swallowed, so the host still handles it.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void PosReceiptDialog::keyPressEvent(QKeyEvent* event) {
    // Escape leaves it open: one of the two buttons decides. Nothing typed reaches the sale
    // screen beneath.
    event->accept();
}

void PosReceiptDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::scrim);
}

// Listeners of finished() already find the overlay hidden; close() comes last because it schedules
// the deletion.
void PosReceiptDialog::finish() {
    hide();
    emit finished();
    close();
}
