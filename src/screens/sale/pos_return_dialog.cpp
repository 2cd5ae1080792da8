/*
 * Runs a return in two asynchronous steps: find() looks a receipt up and record() sends the
 * refund. Both are coroutines that share m_busy, so one cannot start while the other waits, and
 * both check after the wait that the dialog still exists. The found sale in m_sale drives the
 * rest: showSale() rebuilds the table, the payment method and the button state from it, and the
 * spin boxes it creates feed chosenUnits(), which serves both the displayed total and the request.
 * A recorded refund is announced with refunded() before the dialog accepts.
 */
#include "screens/sale/pos_return_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "sale/failure_text.h"
#include "screens/sale/pos_widgets.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/number_text.h"
#include "widgets/glyph.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;

namespace {

// The order is the order of the header labels. columnCount stands last so that it equals the
// number of columns, and the resize loop relies on the sold and returned columns lying directly
// before backColumn.
enum Column { productColumn, soldColumn, returnedColumn, backColumn, columnCount };

// Enabled is the sole flag, so the text is neither editable nor selectable; the spin boxes are the
// table's only input.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

}  // namespace

// The service and the prompt are held by reference and must outlive the dialog. The closing
// showSale() call puts the widgets into the state without a sale, so it has to come after they are
// all created.
PosReturnDialog::PosReturnDialog(ReturnService& returns, ApprovalPrompt& approvalPrompt,
                                 ReturnTill till, QString currencySymbol, QWidget* parent)
    : QDialog(parent),
      m_returns(returns),
      m_approvalPrompt(approvalPrompt),
      m_till(std::move(till)),
      m_symbol(std::move(currencySymbol)) {
    setObjectName(QStringLiteral("returnDialog"));
    setModal(true);
    setMinimumWidth(640);
    const QString title = tr("Return");
    setWindowTitle(title);
    setAccessibleName(title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Glyph::label(MaterialIcon::undo, 26, AppColors::primary));
    heading->addWidget(plainLabel(title, 20, 700, AppColors::textStrong), 1);
    column->addLayout(heading);

    auto* findLine = new QHBoxLayout;
    m_receiptField = new QLineEdit;
    m_receiptField->setObjectName(QStringLiteral("returnReceiptField"));
    m_receiptField->setPlaceholderText(tr("Scan or type the receipt number"));
    m_receiptField->setAccessibleName(tr("Receipt number"));
    findLine->addWidget(m_receiptField, 1);
    m_findButton = new QPushButton(tr("Find"));
    m_findButton->setObjectName(QStringLiteral("returnFindButton"));
    m_findButton->setAccessibleName(tr("Find"));
    findLine->addWidget(m_findButton);
    column->addLayout(findLine);

    m_saleLabel = plainLabel(QString(), 14, 500, AppColors::textMedium);
    m_saleLabel->setObjectName(QStringLiteral("returnSaleLabel"));
    column->addWidget(m_saleLabel);

    m_lines = new QTableWidget(0, columnCount);
    m_lines->setObjectName(QStringLiteral("returnLines"));
    m_lines->setAccessibleName(tr("Lines of the sale"));
    m_lines->setHorizontalHeaderLabels({tr("Product"), tr("Sold"), tr("Returned"), tr("Back")});
    m_lines->horizontalHeader()->setSectionResizeMode(productColumn, QHeaderView::Stretch);
    for (int c = soldColumn; c < backColumn; ++c) {
        m_lines->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    // Wide enough for its spin box and three digits.
    m_lines->horizontalHeader()->setSectionResizeMode(backColumn, QHeaderView::Fixed);
    m_lines->setColumnWidth(backColumn, 96);
    m_lines->verticalHeader()->hide();
    m_lines->setSelectionMode(QAbstractItemView::NoSelection);
    m_lines->setMinimumHeight(180);
    column->addWidget(m_lines, 1);

    auto* form = new QFormLayout;
    m_reasonField = new QLineEdit;
    m_reasonField->setObjectName(QStringLiteral("returnReasonField"));
    m_reasonField->setAccessibleName(tr("Reason"));
    form->addRow(tr("Reason"), m_reasonField);
    m_methodBox = new QComboBox;
    m_methodBox->setObjectName(QStringLiteral("returnMethodBox"));
    m_methodBox->setAccessibleName(tr("Pay back by"));
    // The visible text is translated, while the data string is what gets matched against the
    // sale's payment method and sent with the request.
    m_methodBox->addItem(tr("Cash"), QStringLiteral("cash"));
    m_methodBox->addItem(tr("Card"), QStringLiteral("card"));
    m_methodBox->addItem(tr("Transfer"), QStringLiteral("transfer"));
    form->addRow(tr("Pay back by"), m_methodBox);
    column->addLayout(form);

    m_totalLabel = plainLabel(QString(), 18, 700, AppColors::primary);
    m_totalLabel->setObjectName(QStringLiteral("returnTotalLabel"));
    column->addWidget(m_totalLabel);
    m_errorLabel = plainLabel(QString(), 13, 500, AppColors::error);
    m_errorLabel->setObjectName(QStringLiteral("returnErrorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    column->addWidget(m_errorLabel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("returnCancelButton"));
    cancel->setAccessibleName(tr("Cancel"));
    cancel->setProperty("flat", true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    m_refundButton =
        labelledButton(MaterialIcon::undo, tr("Refund"), QStringLiteral("returnConfirmButton"));
    buttons->addWidget(m_refundButton);
    column->addLayout(buttons);

    // The lambdas drop the returned task. A QCoro task starts at once and runs on without its
    // holder, so the work is not cut short.
    connect(m_receiptField, &QLineEdit::returnPressed, this, [this] { find(); });
    connect(m_findButton, &QPushButton::clicked, this, [this] { find(); });
    connect(m_reasonField, &QLineEdit::returnPressed, this, [this] { record(); });
    connect(m_refundButton, &QPushButton::clicked, this, [this] { record(); });
    showSale();
}

// Looks up the typed receipt and replaces the current sale with the outcome. A failed search
// leaves found empty, so the sale shown before is dropped as well and the refund button goes off.
QCoro::Task<> PosReturnDialog::find() {
    if (m_busy) {
        co_return;
    }
    // The dialog may be destroyed during the wait. This pointer lives in the coroutine's own frame
    // and turns null then, so it can be tested before any member is touched.
    QPointer<PosReturnDialog> self(this);
    setBusy(true);
    std::optional<ReturnableSale> found;
    QString failure;
    try {
        QCoro::Task<ReturnableSale> search =
            m_returns.findSale(m_till.businessId, m_till.tillId, m_receiptField->text());
        found = co_await std::move(search);
    } catch (...) {
        failure = stripExceptionPrefix(failureText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    setBusy(false);
    m_sale = std::move(found);
    // A new key goes with each search and not with each refund attempt, so repeated attempts for
    // the same found sale carry the same key.
    m_refundKey = ReturnService::newRefundKey();
    showSale();
    // This must follow showSale(), which hides the error label.
    if (!failure.isEmpty()) {
        showError(FailureTranslation::translated(failure));
    }
}

// Sends the refund and ends in one of three ways: a failure shows its message, an empty result
// changes nothing, and a recorded refund closes the dialog. After the first two the sale,
// quantities and key remain for another attempt.
QCoro::Task<> PosReturnDialog::record() {
    if (m_busy || !m_sale) {
        co_return;
    }
    QPointer<PosReturnDialog> self(this);
    setBusy(true);
    // Quantities and reason go on as entered, units of zero included. The total on screen is not
    // part of the request.
    ReturnRequest request{m_till,
                          *m_sale,
                          chosenUnits(),
                          m_methodBox->currentData().toString(),
                          m_reasonField->text(),
                          m_refundKey,
                          m_symbol};
    std::optional<RecordedRefund> recorded;
    QString failure;
    try {
        QCoro::Task<std::optional<RecordedRefund>> recording =
            m_returns.refund(std::move(request), m_approvalPrompt);
        recorded = co_await std::move(recording);
    } catch (...) {
        failure = stripExceptionPrefix(failureText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    setBusy(false);
    if (!failure.isEmpty()) {
        showError(FailureTranslation::translated(failure));
        co_return;
    }
    // The approval was cancelled: nothing recorded, the choice stays for another try.
    if (!recorded) {
        co_return;
    }
    emit refunded(*recorded);
    accept();
}

void PosReturnDialog::showSale() {
    m_errorLabel->hide();
    // Removing the rows also disposes of their spin boxes, so the pointers in m_quantities have to
    // be cleared along with them.
    m_lines->setRowCount(0);
    m_quantities.clear();
    if (!m_sale) {
        m_saleLabel->setText(tr("Find the sale by its receipt number"));
        m_refundButton->setEnabled(false);
        m_receiptField->setFocus();
        redrawTotal();
        return;
    }
    m_saleLabel->setText(
        tr("Sale %1 · paid %2 by %3")
            .arg(m_sale->receiptNumber, formatMoney(m_symbol, m_sale->total),
                 m_methodBox->itemText(std::max(0, m_methodBox->findData(m_sale->paymentMethod)))));
    const int method = m_methodBox->findData(m_sale->paymentMethod);
    // findData() gives -1 for a method the box does not list, and the current choice then stays.
    // For "card" it gives 1 and selects Card.
    if (method >= 0) {
        m_methodBox->setCurrentIndex(method);
    }
    const std::vector<ReturnableProduct> products = m_sale->products();
    m_lines->setRowCount(static_cast<int>(products.size()));
    // Row, product and spin box share one index; chosenUnits() relies on this to pair them again.
    for (int row = 0; row < static_cast<int>(products.size()); ++row) {
        const ReturnableProduct& product = products[static_cast<std::size_t>(row)];
        m_lines->setItem(row, productColumn, cell(product.productName));
        m_lines->setItem(row, soldColumn, cell(QString::number(product.sold), Qt::AlignRight));
        m_lines->setItem(row, returnedColumn,
                         cell(QString::number(product.returned), Qt::AlignRight));
        auto* quantity = new QSpinBox;
        quantity->setObjectName(QStringLiteral("returnQuantity%1").arg(row));
        quantity->setAccessibleName(tr("Units of %1 to take back").arg(product.productName));
        // The range enforces the limit on what can come back: with 3 units left the box runs from
        // 0 to 3. With none left it is fixed at 0 and disabled.
        quantity->setRange(0, static_cast<int>(product.left()));
        quantity->setEnabled(product.left() > 0);
        connect(quantity, &QSpinBox::valueChanged, this, &PosReturnDialog::redrawTotal);
        m_lines->setCellWidget(row, backColumn, quantity);
        m_quantities.push_back(quantity);
    }
    m_refundButton->setEnabled(true);
    if (!m_quantities.empty()) {
        m_quantities.front()->setFocus();
    }
    redrawTotal();
}

// Pairs product ids with spin box values by position, so products() must give the same order as
// when showSale() filled the table. The second bound keeps the index inside m_quantities should
// the lists differ in length.
std::vector<std::pair<QString, std::int64_t>> PosReturnDialog::chosenUnits() const {
    std::vector<std::pair<QString, std::int64_t>> units;
    if (!m_sale) {
        return units;
    }
    const std::vector<ReturnableProduct> products = m_sale->products();
    for (std::size_t i = 0; i < products.size() && i < m_quantities.size(); ++i) {
        units.emplace_back(products[i].productId, m_quantities[i]->value());
    }
    return units;
}

void PosReturnDialog::redrawTotal() {
    double total = 0.0;
    if (m_sale) {
        for (const auto& [productId, units] : chosenUnits()) {
            total += m_sale->payBack(productId, units);
        }
        // The sum is capped by what the sale still has to pay back: lines worth 12.00 and 8.00
        // with 15.00 left show 15.00.
        total = std::min(total, m_sale->leftToPayBack());
    }
    m_totalLabel->setText(tr("Pay back: %1").arg(formatMoney(m_symbol, total)));
}

// An empty text hides the label instead of leaving a blank line.
void PosReturnDialog::showError(const QString& text) {
    m_errorLabel->setText(text);
    m_errorLabel->setVisible(!text.isEmpty());
}

// The flag is needed besides the disabled buttons, because Enter in the text fields calls find()
// and record() directly. Leaving the busy state enables the refund only when a sale is present.
void PosReturnDialog::setBusy(bool busy) {
    m_busy = busy;
    m_findButton->setEnabled(!busy);
    m_refundButton->setEnabled(!busy && m_sale.has_value());
}
