/*
 * Lays an overlay over the host whose panel starts with a spinner and then changes to the sale's
 * lines or an error message. The constructor draws the spinner, shows the overlay and starts
 * _load, which awaits the detail and hands over to _showDetail or _showError. Both empty the one
 * shared column, fill it again and end in _addButtons. Closing can destroy the dialog while _load
 * still waits, so the coroutine checks for that before it touches the widgets.
 */
#include "screens/history/sales_history_detail_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/sales_history_record.h"
#include "sale/receipt_reprints.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "widgets/glyph.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

namespace {

constexpr int kPanelWidth = 400;
constexpr int kPanelHeight = 600;
// What is left of the panel's height for the item lines once the title, dividers, total
// and button are in.
constexpr int kItemsHeight = 400;

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(styleColour(AppColors::outline)));
    return line;
}

// The name takes the stretch and may wrap, while quantity and total keep to one line, so a long
// name makes the row taller instead of breaking the figures. A quantity of "2" reads "x2".
QWidget* itemLine(const SaleDetailLine& item, const QString& symbol) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailItem"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(12);
    line->addWidget(
        wrappedLabel(item.productName, 14, 400, AppColors::textStrong, "detailItemName"), 1);
    QLabel* quantity = wrappedLabel(QStringLiteral("x") + item.quantity, 14, 400,
                                    AppColors::textMedium, "detailItemQuantity");
    quantity->setWordWrap(false);
    line->addWidget(quantity);
    QLabel* total = wrappedLabel(SalesHistoryRecord::moneyText(symbol, item.totalPrice), 14, 600,
                                 AppColors::textStrong, "detailItemTotal");
    total->setWordWrap(false);
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(total);
    return row;
}

}  // namespace

// host must not be null: its size is read and its events are watched. reprints may be null, which
// leaves out the print button and its connection.
SalesHistoryDetailDialog::SalesHistoryDetailDialog(PosService& pos, SalesHistoryRecord record,
                                                   QString currencySymbol, QWidget* host,
                                                   ReceiptReprints* reprints)
    : QWidget(host),
      m_pos(pos),
      m_record(std::move(record)),
      m_currencySymbol(std::move(currencySymbol)),
      m_reprints(reprints),
      m_panel(new QFrame(this)),
      m_column(new QVBoxLayout(m_panel)) {
    setObjectName(QStringLiteral("saleDetailDialog"));
    setAccessibleName(tr("Sale details"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    m_panel->setObjectName(QStringLiteral("saleDetailPanel"));
    m_panel->setStyleSheet(
        QStringLiteral("QFrame#saleDetailPanel { background: %1; border-radius: 16px; }")
            .arg(styleColour(AppColors::surface)));
    m_panel->setMaximumSize(kPanelWidth, kPanelHeight);
    m_column->setContentsMargins(24, 24, 24, 16);
    m_column->setSpacing(8);
    auto* centre = new QVBoxLayout(this);
    centre->addWidget(m_panel, 0, Qt::AlignCenter);

    host->installEventFilter(this);
    // A child does not follow its parent's size by itself, so the geometry is set here once and by
    // eventFilter on each later resize.
    setGeometry(host->rect());
    if (m_reprints) {
        connect(m_reprints, &ReceiptReprints::printingChanged, this,
                &SalesHistoryDetailDialog::_redrawPrintButton);
    }
    _showLoading();
    show();
    raise();
    setFocus();
    // Comes last: for a record without an id, _showError has already run when this call returns,
    // and the spinner must not be drawn over it. The id is read from m_record because record was
    // moved from.
    _load(m_record.id);
}

bool SalesHistoryDetailDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

// Presses that the panel's children leave unhandled arrive here too, so the position is tested
// against the panel's rectangle; both are in the dialog's coordinates.
void SalesHistoryDetailDialog::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        close();
    }
}

void SalesHistoryDetailDialog::keyPressEvent(QKeyEvent* event) {
    // Returning without the base class keeps the key here. Passed on, Escape would reach the host,
    // and the history screen would leave its page.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SalesHistoryDetailDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::scrim);
}

QCoro::Task<> SalesHistoryDetailDialog::_load(std::optional<QString> saleId) {
    QPointer<SalesHistoryDetailDialog> self(this);
    PosService& pos = m_pos;
    std::optional<SaleDetail> detail;
    // Stands when there is no id to ask for; a Failure replaces it with its own message.
    QString error = QStringLiteral("Failed to load details");
    if (saleId) {
        try {
            detail = co_await pos.saleDetail(*saleId);
        } catch (const Failure& failure) {
            error = failure.message();
        }
    }
    // Closing during the wait deletes the dialog and turns self null. From the wait up to this
    // check only locals are used.
    if (!self) {
        co_return;
    }
    if (detail) {
        _showDetail(*detail);
        co_return;
    }
    _showError(FailureTranslation::translated(error));
}

void SalesHistoryDetailDialog::_clearPanel() {
    PageParts::clearLayout(m_column);
}

void SalesHistoryDetailDialog::_showLoading() {
    _clearPanel();
    auto* spinner = new ProgressSpinner(40, 4, AppColors::primary);
    spinner->setObjectName(QStringLiteral("detailSpinner"));
    spinner->setAccessibleName(tr("Loading sale details"));
    m_column->addWidget(spinner, 0, Qt::AlignCenter);
}

void SalesHistoryDetailDialog::_showDetail(const SaleDetail& detail) {
    _clearPanel();
    // Equal to the maximum width, so the panel is exactly 400 wide whatever the texts are.
    m_panel->setMinimumWidth(kPanelWidth);
    m_column->addWidget(wrappedLabel(tr("Receipt %1").arg(detail.receiptNumber), 20, 700,
                                     AppColors::textStrong, "detailTitle"));
    m_column->addWidget(divider());

    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("detailItems"));
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(0);
    for (const SaleDetailLine& item : detail.items) {
        linesColumn->addWidget(itemLine(item, m_currencySymbol));
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lines);
    lines->setStyleSheet(QStringLiteral("QWidget#detailItems { background: %1; }")
                             .arg(styleColour(AppColors::surface)));
    // Lines that want 120 pixels get 120, with no empty space below; lines that want 900 get 400
    // and scroll.
    scroll->setFixedHeight(qMin(lines->sizeHint().height(), kItemsHeight));
    m_column->addWidget(scroll);
    m_column->addWidget(divider());

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(wrappedLabel(tr("Total"), 16, 700, AppColors::primary, "detailTotalLabel"));
    totalRow->addStretch();
    QLabel* total = wrappedLabel(SalesHistoryRecord::moneyText(m_currencySymbol, detail.total), 16,
                                 700, AppColors::primary, "detailTotal");
    total->setWordWrap(false);
    totalRow->addWidget(total);
    m_column->addLayout(totalRow);
    _addButtons(m_reprints != nullptr);
}

void SalesHistoryDetailDialog::_showError(const QString& text) {
    _clearPanel();
    m_panel->setMinimumWidth(320);
    QLabel* icon = Glyph::label(MaterialIcon::error, 48, AppColors::error);
    icon->setObjectName(QStringLiteral("detailErrorIcon"));
    m_column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* message = wrappedLabel(text, 15, 500, AppColors::textStrong, "detailError");
    message->setAlignment(Qt::AlignCenter);
    m_column->addWidget(message);
    _addButtons(false);
}

// printable may be true only when m_reprints is set, since the click handler uses it unchecked.
// _showDetail passes exactly that test, and _showError passes false.
void SalesHistoryDetailDialog::_addButtons(bool printable) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    // Forgets a button from an earlier call, so _redrawPrintButton cannot reach one that has been
    // cleared away.
    m_printButton = nullptr;
    if (printable) {
        m_printButton = new QPushButton(tr("Print Receipt"));
        m_printButton->setObjectName(QStringLiteral("detailPrintButton"));
        m_printButton->setAccessibleName(tr("Print Receipt"));
        m_printButton->setIcon(QIcon(Glyph::picture(MaterialIcon::print, 18, AppColors::onPrimary,
                                                    20, devicePixelRatioF())));
        m_printButton->setCursor(Qt::PointingHandCursor);
        connect(m_printButton, &QPushButton::clicked, this,
                [this] { m_reprints->reprint(m_record); });
        row->addWidget(m_printButton);
        // A print may already be running when the button is made, so its state is read at once
        // instead of at the next signal.
        _redrawPrintButton();
    }
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("detailCloseButton"));
    close->setAccessibleName(tr("Close"));
    close->setProperty("flat", true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    m_column->addSpacing(8);
    m_column->addLayout(row);
    // Asked for only after addLayout has put the button under the panel; before that it has no
    // parent and is not part of this window.
    close->setFocus();
}

// printingChanged can also arrive while the spinner or an error is on display, when there is no
// button. Where there is one, m_reprints is set.
void SalesHistoryDetailDialog::_redrawPrintButton() {
    if (m_printButton) {
        m_printButton->setEnabled(!m_reprints->isPrinting());
    }
}
