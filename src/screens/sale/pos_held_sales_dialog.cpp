/*
 * Lists the held carts in a modal dialog, one row for each, and rebuilds the rows whenever the
 * state reports a change. The constructor lays out the fixed frame once; redraw() empties m_rows
 * and fills it again, reading the carts and the currency symbol afresh. Resuming a cart closes the
 * dialog first and then passes the cart's id to the state, and the resulting change can come back
 * into redraw() while the click is still being handled.
 */
#include "screens/sale/pos_held_sales_dialog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/clock.h"
#include "sale/pos_sale_state.h"
#include "screens/sale/pos_widgets.h"
#include "utils/number_text.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

// The time alone for a cart held today; the date as well for an older one.
QString heldTimeText(const Timestamp& heldAt) {
    const QDateTime held = heldAt.toQDateTime();
    // Calendar dates are compared, not elapsed time: at 00:10 a cart held at 23:50 is already
    // shown with its date.
    const bool today = held.date() == Clock::now().toQDateTime().date();
    return held.toString(today ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm"));
}

// One has its own text because "%n items" gets a singular form only from a loaded translation: 1
// gives "1 item", 3 gives "3 items" and 0 gives "0 items".
QString itemCountText(std::int64_t count) {
    if (count == 1) {
        return QCoreApplication::translate("PosHeldSalesDialog", "1 item");
    }
    // translate() takes its number as an int, hence the narrowing.
    const int items = static_cast<int>(count);
    return QCoreApplication::translate("PosHeldSalesDialog", "%n items", nullptr, items);
}

}  // namespace

PosHeldSalesDialog::PosHeldSalesDialog(PosSaleState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_rows(new QVBoxLayout) {
    setObjectName(QStringLiteral("heldSalesDialog"));
    setModal(true);
    setMinimumWidth(480);
    const QString title = tr("Held Sales");
    setWindowTitle(title);
    setAccessibleName(title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Glyph::label(MaterialIcon::schedule, 26, AppColors::primary));
    QLabel* titleLabel = plainLabel(title, 20, 700, AppColors::textStrong);
    titleLabel->setObjectName(QStringLiteral("heldSalesTitle"));
    heading->addWidget(titleLabel, 1);
    column->addLayout(heading);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("heldSalesList"));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    // m_rows was made without a parent; this hands it to the list's layout, which then owns it.
    listColumn->addLayout(m_rows);
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    listColumn->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A longer list scrolls within this height instead of stretching the dialog.
    scroll->setMaximumHeight(360);
    column->addWidget(scroll, 1);

    auto* closeButton = new QPushButton(tr("Close"));
    closeButton->setObjectName(QStringLiteral("heldSalesCloseButton"));
    closeButton->setAccessibleName(tr("Close"));
    closeButton->setProperty("flat", true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(closeButton, 0, Qt::AlignRight);

    connect(&m_state, &PosSaleState::heldSalesChanged, this, &PosHeldSalesDialog::redraw);
    redraw();
}

void PosHeldSalesDialog::redraw() {
    // Later, not now: the row's own "Resume" may be what changed the list.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now or it would stay
            // visible among the new ones until then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() gives up ownership of the layout item, and deleting the item does not delete
        // its widget, so the two are disposed of separately.
        delete item;
    }
    const QString symbol = m_state._currencySymbol();
    int index = 0;
    for (const HeldSale& sale : m_state.heldSales().list()) {
        auto* row = new QFrame;
        row->setObjectName(QStringLiteral("heldSaleRow%1").arg(index));
        // The rule names this one row by its objectName. Bare declarations would also give the
        // labels inside it a border.
        row->setStyleSheet(
            QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 8px; }")
                .arg(row->objectName(), styleColour(AppColors::surface),
                     styleColour(AppColors::outline)));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 8, 8);
        line->setSpacing(12);
        QLabel* heldTime = plainLabel(heldTimeText(sale.heldAt), 15, 700, AppColors::textStrong);
        heldTime->setObjectName(QStringLiteral("heldSaleTime"));
        line->addWidget(heldTime);
        auto* middle = new QVBoxLayout;
        middle->setSpacing(2);
        QLabel* items = plainLabel(itemCountText(sale.itemCount()), 14, 500, AppColors::textStrong);
        items->setObjectName(QStringLiteral("heldSaleItems"));
        middle->addWidget(items);
        if (sale.customerName) {
            QLabel* customer = plainLabel(*sale.customerName, 13, 400, AppColors::textMedium);
            customer->setObjectName(QStringLiteral("heldSaleCustomer"));
            middle->addWidget(customer);
        }
        line->addLayout(middle, 1);
        QLabel* total = plainLabel(formatMoney(symbol, sale.total), 15, 700, AppColors::primary);
        total->setObjectName(QStringLiteral("heldSaleTotal"));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(total);
        QPushButton* resume = labelledButton(MaterialIcon::playArrow, tr("Resume"),
                                             QStringLiteral("resumeHeldSaleButton"));
        // The id is copied because sale refers into the state's list, which may have changed by
        // the time the button is clicked.
        const QString id = sale.id;
        connect(resume, &QPushButton::clicked, this, [this, id] {
            // Taken before accept(), so the call after it goes through a local reference and not
            // through a dialog that is already closing.
            PosSaleState& state = m_state;
            accept();
            state.resumeHeldSale(id);
        });
        line->addWidget(resume);
        m_rows->addWidget(row);
        ++index;
    }
    // index has counted the rows drawn, so zero means the list was empty.
    if (index == 0) {
        QLabel* none =
            plainLabel(tr("No sales are held on this till"), 14, 400, AppColors::textMedium);
        none->setObjectName(QStringLiteral("heldSalesEmpty"));
        m_rows->addWidget(none);
    }
}
