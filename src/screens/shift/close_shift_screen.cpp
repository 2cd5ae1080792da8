/*
 * Takes the cash counted in the drawer and optional notes, then closes the shift with the back
 * office. A shift it already knows is closed in one call; one opened offline is first registered
 * there, its sales moved and sent, and then closed. Both paths are coroutines that can outlive the
 * page, so they check a QPointer before touching it again. Results go to the `closed` callback and
 * into a dialog, and accepting that dialog is what leaves the page.
 */
#include "screens/shift/close_shift_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <exception>

#include "platform/preferences_store.h"
#include "sale/shift_session.h"
#include "services/pos_service.h"
#include "services/till_service.h"
#include "utils/failure.h"
#include "utils/log_categories.h"
#include "utils/number_text.h"
#include "widgets/busy_button.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/shift_dialog.h"
#include "widgets/theme.h"

using namespace PageParts;
using namespace std::chrono_literals;

namespace {

// Shift ids with this prefix take the offline path: "offline_17" is registered first, while "17"
// is closed directly.
const QString kOfflinePrefix = QStringLiteral("offline_");

// A reconciliation value as the back office wrote it: 15000 stays 15000, 15000.5 stays 15000.5,
// and one it did not send shows as null.
QString plainText(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("null"));
}

}  // namespace

CloseShiftScreen::CloseShiftScreen(CloseShiftParams params, TillService& tills, PosService& pos,
                                   PreferencesStore& preferences, Navigator& navigator,
                                   NoticeBar& notices, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_tillService(tills),
      m_posService(pos),
      m_preferences(preferences),
      m_navigator(navigator),
      m_notices(notices),
      m_countedCash(new QLineEdit),
      m_notesField(new QPlainTextEdit),
      m_balanceLine(new QLabel),
      m_closeButton(
          new BusyButton(MaterialIcon::logout, tr("Close Shift & Reconcile"), tr("Closing..."))) {
    setObjectName(QStringLiteral("closeShiftScreen"));
    QVBoxLayout* column = buildPage(this, tr("Close Shift"), nullptr, 450, 24);

    auto* summaryLines = new QVBoxLayout;
    summaryLines->addWidget(labelValueRow(tr("Till"), m_params.tillName));
    summaryLines->addWidget(labelValueRow(
        tr("Opening Float"), formatMoney(m_params.currencySymbol, m_params.openingFloat)));
    QFrame* summary = tintedBox(AppColors::secondary, summaryLines);
    summary->setObjectName(QStringLiteral("shiftSummary"));
    column->addWidget(summary);

    m_countedCash->setObjectName(QStringLiteral("countedCashField"));
    column->addWidget(
        moneyField(tr("Counted Cash in Drawer"), m_params.currencySymbol, m_countedCash));

    column->addWidget(wrappedLabel(tr("Notes (optional)"), 13, 500, AppColors::textMedium));
    m_notesField->setObjectName(QStringLiteral("notesField"));
    m_notesField->setTabChangesFocus(true);
    const int lineHeight = m_notesField->fontMetrics().lineSpacing();
    m_notesField->setFixedHeight(2 * lineHeight + 28);
    m_notesField->setStyleSheet(
        QStringLiteral(
            "QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: 10px; "
            "padding: 8px; }")
            .arg(styleColour(AppColors::surface), styleColour(AppColors::outline)));
    column->addWidget(m_notesField);

    m_balanceLine->setObjectName(QStringLiteral("balanceLine"));
    m_balanceLine->setAlignment(Qt::AlignCenter);
    column->addWidget(m_balanceLine);

    m_closeButton->setObjectName(QStringLiteral("closeShiftButton"));
    m_closeButton->setFixedHeight(52);
    column->addWidget(m_closeButton);

    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("flat", true);
    column->addWidget(cancel, 0, Qt::AlignHCenter);

    connect(m_countedCash, &QLineEdit::textChanged, this, [this] { _updateBalanceLine(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { _closeShift(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_navigator.pop(); });
    // Nothing has been typed yet, so textChanged has not fired; this fills the line for the empty
    // field.
    _updateBalanceLine();
}

CloseShiftScreen::~CloseShiftScreen() = default;

// Show events can come more than once, so the focus moves only on the first; a later one must not
// pull the cursor out of the notes.
void CloseShiftScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_focusedOnArrival) {
        m_focusedOnArrival = true;
        m_countedCash->setFocus();
    }
}

// Empty or unreadable text counts as 0, so with a float of 100 an untouched field reads as short
// by 100.
double CloseShiftScreen::_countedCash() const {
    return parseDecimal(m_countedCash->text()).value_or(0.0);
}

// Typed notes come first and the cash movements summary follows on a new line. With only one of
// them present, that one is returned alone; with neither, the result is empty.
std::optional<QString> CloseShiftScreen::_notes() const {
    const QString notes = m_notesField->toPlainText().trimmed();
    const std::optional<QString>& summary = m_params.cashMovementsSummary;
    if (notes.isEmpty()) {
        return summary;
    }
    if (summary) {
        return notes + QLatin1Char('\n') + *summary;
    }
    return notes;
}

// Compares the count with the opening float and runs on every edit. With a float of 100, a count
// of 120 shows 20 over and 70 shows 30 short.
void CloseShiftScreen::_updateBalanceLine() {
    const double difference = _countedCash() - m_params.openingFloat;
    QString text;
    QColor colour;
    QString tone;
    // Amounts are doubles, so equality is tested with a tolerance: a difference below 0.01 either
    // way, such as 0.005, is balanced.
    if (std::abs(difference) < 0.01) {
        text = tr("Drawer balanced");
        colour = AppColors::success;
        tone = QStringLiteral("balanced");
    } else if (difference > 0) {
        text = tr("Over: %1").arg(formatMoney(m_params.currencySymbol, difference));
        colour = AppColors::warning;
        tone = QStringLiteral("over");
    } else {
        text = tr("Short: %1").arg(formatMoney(m_params.currencySymbol, std::abs(difference)));
        colour = AppColors::error;
        tone = QStringLiteral("short");
    }
    m_balanceLine->setText(text);
    m_balanceLine->setProperty("tone", tone);
    m_balanceLine->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-weight: 600; font-size: 15px; padding: 12px; "
                       "background: %2; border-radius: 10px; }")
            .arg(styleColour(colour), styleColour(withAlpha(colour, 28))));
}

void CloseShiftScreen::_setClosing(bool closing) {
    m_closing = closing;
    m_closeButton->setBusy(closing);
}

// Reads the fields once, before the first suspension, so the same count goes to the service, the
// callback and the dialog whatever happens to the widgets meanwhile. A second call while m_closing
// is set returns at once.
QCoro::Task<> CloseShiftScreen::_closeShift() {
    if (m_closing) {
        co_return;
    }
    const double countedCash = _countedCash();
    const std::optional<QString> notes = _notes();
    _setClosing(true);
    if (m_params.shiftId.startsWith(kOfflinePrefix)) {
        co_await _closeOfflineShift(countedCash, notes);
        co_return;
    }

    // The page may be destroyed while the request is pending; the pointer then turns null and no
    // member may be read after the wait.
    QPointer<CloseShiftScreen> self(this);
    TillService& tills = m_tillService;
    std::optional<Reconciliation> reconciliation;
    QString error;
    try {
        reconciliation = co_await tills.closeShift(notes, m_params.shiftId, countedCash);
    } catch (const Failure& failure) {
        error = stripExceptionPrefix(failure.toString());
    }
    if (!self) {
        co_return;
    }
    if (reconciliation) {
        if (m_params.closed) {
            m_params.closed(m_params.shiftId, countedCash, reconciliation);
        }
        _showReconciliationDialog(*reconciliation);
    } else {
        // The page stays open with its fields intact, so the close can be tried again.
        m_notices.showNotice(error, NoticeBar::Kind::error, 4s);
    }
    _setClosing(false);
}

// Registers the offline shift, then closes it under its new id. A failure at any step ends the
// chain but not the close: it is logged, and the shift is reported from the figures held locally.
QCoro::Task<> CloseShiftScreen::_closeOfflineShift(double countedCash,
                                                   std::optional<QString> notes) {
    QPointer<CloseShiftScreen> self(this);
    // Several waits follow, and the chain goes on even if the page is gone. It therefore works
    // from a copy of the parameters and from references to the services themselves, never through
    // members.
    const CloseShiftParams params = m_params;
    TillService& tills = m_tillService;
    PosService& pos = m_posService;
    PreferencesStore& preferences = m_preferences;
    std::optional<Reconciliation> reconciliation;
    std::optional<QString> registeredId;
    try {
        // Strictly in order: the sales move onto the new shift before they are sent, and
        // are sent before the close so that the back office counts them.
        const CashShift shift = co_await tills.openShift(params.businessId, params.staffId,
                                                         params.tillId, params.openingFloat);
        // Stored as soon as the id is known, so a failure in the later steps still leaves the
        // registered id in the preferences.
        ShiftSession::saveShiftId(preferences, shift.id);
        registeredId = shift.id;
        co_await pos.relinkOfflineShiftId(params.shiftId, shift.id);
        co_await pos.syncOfflineSales();
        reconciliation = co_await tills.closeShift(notes, shift.id, countedCash);
    } catch (const std::exception& failure) {
        qCWarning(shiftLog).noquote().nospace()
            << "Offline shift closed on this terminal only: " << failure.what();
    }
    if (!self) {
        co_return;
    }
    // The arguments tell how far the chain got: no id and no reconciliation when registering
    // failed, an id alone when a later step failed, and both when the shift was closed on the
    // server.
    if (params.closed) {
        params.closed(registeredId, countedCash, reconciliation);
    }
    if (reconciliation) {
        _showReconciliationDialog(*reconciliation);
        co_return;
    }
    _showOfflineReconciliationDialog(countedCash);
    _setClosing(false);
}

QWidget* CloseShiftScreen::_reconRow(const QString& label, const QString& value) const {
    return labelValueRow(label, value);
}

// The dialog is a child of the page and deletes itself when closed, so callers must not keep the
// pointer. Accepting it pops the page with true, whereas the Cancel button pops it without a
// value.
ShiftDialog* CloseShiftScreen::_openDialog(const QString& title, const QString& objectName) {
    auto* dialog = new ShiftDialog(title, this);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { m_navigator.pop(true); });
    return dialog;
}

// Amounts are shown as the text received, with the symbol put in front and no rounding, so with
// "$" a missing amount reads "$null". The transaction count carries no symbol.
void CloseShiftScreen::_showReconciliationDialog(const Reconciliation& reconciliation) {
    const QString& symbol = m_params.currencySymbol;
    ShiftDialog* dialog = _openDialog(tr("Shift Closed"), QStringLiteral("reconciliationDialog"));
    dialog->addRow(_reconRow(tr("Expected Cash"), symbol + plainText(reconciliation.expectedCash)));
    dialog->addRow(_reconRow(tr("Counted"), symbol + plainText(reconciliation.closingCount)));
    dialog->addRow(_reconRow(tr("Discrepancy"), symbol + plainText(reconciliation.discrepancy)));
    dialog->addRow(_reconRow(tr("Total Sales"), symbol + plainText(reconciliation.totalSales)));
    dialog->addRow(_reconRow(tr("Transactions"), plainText(reconciliation.transactionCount)));
    // open() returns at once, so the calling coroutine runs on while the dialog is showing.
    dialog->open();
}

// Uses only what the terminal holds: the discrepancy is the count minus the opening float, so 480
// counted against a float of 500 gives -20.
void CloseShiftScreen::_showOfflineReconciliationDialog(double countedCash) {
    const QString& symbol = m_params.currencySymbol;
    ShiftDialog* dialog =
        _openDialog(tr("Shift Closed (Offline)"), QStringLiteral("offlineReconciliationDialog"));
    dialog->addRow(_reconRow(tr("Opening Float"), formatMoney(symbol, m_params.openingFloat)));
    dialog->addRow(_reconRow(tr("Counted Cash"), formatMoney(symbol, countedCash)));
    dialog->addRow(
        _reconRow(tr("Discrepancy"), formatMoney(symbol, countedCash - m_params.openingFloat)));
    dialog->addNote(
        tr("This shift was opened offline. Please sync your offline sales after reconnecting to "
           "ensure all transactions are recorded on the server."));
    dialog->open();
}
