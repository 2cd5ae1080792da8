/*
 * Builds the sale page around one sale state and connects the two: controls and keys call the
 * state, and its signals come back as redraws, notices, dialogs or page changes. The constructor
 * makes the state first, then the panels that refer to it, then the header, and draws once by hand
 * before signals take over. The first show opens the state. Dialogs opened here do not block;
 * their results arrive through signals, and the barcode field gets the focus back so that the next
 * scan lands there. Closing a shift is a coroutine that can outlive the screen.
 */
#include "screens/sale/pos_screen.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

#include "sale/sale_weighing.h"
#include "screens/approval/approval_dialog_prompt.h"
#include "screens/sale/pos_cart_view.h"
#include "screens/sale/pos_cash_movement_dialog.h"
#include "screens/sale/pos_held_sales_button.h"
#include "screens/sale/pos_line_dialog.h"
#include "screens/sale/pos_payment_panel.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_return_dialog.h"
#include "screens/sale/pos_scale_badge.h"
#include "screens/sale/pos_scan_bar.h"
#include "screens/sale/pos_search_results.h"
#include "screens/sale/pos_shift_dialog.h"
#include "screens/sale/pos_totals_panel.h"
#include "screens/sale/pos_unsent_alarm_badge.h"
#include "screens/sale/pos_weighing_panel.h"
#include "screens/sale/pos_widgets.h"
#include "screens/sale/scanner_burst_filter.h"
#include "utils/failure_translation.h"
#include "utils/number_text.h"
#include "widgets/elided_label.h"
#include "widgets/glyph.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"
#include "widgets/notice_slot.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace PosWidgets;
using namespace std::chrono_literals;

namespace {

// The value is the command's fixed key: it names the action and is compared in runMenuCommand, so
// it must not be translated. The label is only marked for translation here and goes through tr()
// when the menu is built, because these tables are constants that exist before a translator is
// loaded. A new entry also needs a branch in runMenuCommand, or a value CashMovement::kindOf
// knows; otherwise choosing it does nothing.
struct MenuEntry {
    const char* value;
    const char* label;
};

constexpr MenuEntry kMenu[] = {
    {"history", QT_TRANSLATE_NOOP("PosScreen", "Sales History")},
    {"settings", QT_TRANSLATE_NOOP("PosScreen", "Settings")},
    {"sync", QT_TRANSLATE_NOOP("PosScreen", "Sync Offline Sales")},
    {"sync_products", QT_TRANSLATE_NOOP("PosScreen", "Refresh Product Catalog")},
    {"switch_till", QT_TRANSLATE_NOOP("PosScreen", "Switch Till")},
    {"close_shift", QT_TRANSLATE_NOOP("PosScreen", "Close Shift")},
    {"logout", QT_TRANSLATE_NOOP("PosScreen", "Logout")},
};
// The shift's money, after the sale screen's own commands.
constexpr MenuEntry kShiftMenu[] = {
    {"shift_report", QT_TRANSLATE_NOOP("PosScreen", "Shift Report")},
    {"reprint_last", QT_TRANSLATE_NOOP("PosScreen", "Reprint Last Receipt")},
    {"paid_in", QT_TRANSLATE_NOOP("PosScreen", "Paid In")},
    {"paid_out", QT_TRANSLATE_NOOP("PosScreen", "Paid Out")},
    {"safe_drop", QT_TRANSLATE_NOOP("PosScreen", "Safe Drop")},
};
constexpr MenuEntry kOpenDrawer = {"open_drawer", QT_TRANSLATE_NOOP("PosScreen", "Open Drawer")};

}  // namespace

// The panels are all created here, even those with nothing to show yet. Later changes hide, show
// or redraw them and do not rebuild them, so pointers to them and connections stay valid for the
// life of the screen.
PosScreen::PosScreen(Services services, QWidget* parent)
    : QWidget(parent),
      m_navigator(services.navigator),
      m_notices(services.notices),
      m_pages(std::move(services.pages)),
      m_beep(std::move(services.beep)),
      m_returns(services.returns),
      m_approvalPrompt(std::make_unique<ApprovalDialogPrompt>(this)),
      m_state(std::make_unique<PosSaleState>(std::move(services.sale), *m_approvalPrompt)) {
    setObjectName(QStringLiteral("posScreen"));
    // A palette fill, not a style sheet's: Qt then knows the screen covers what lies beneath
    // and does not draw the window's background under it at every frame.
    fillBackground(this, AppColors::background);
    PosSaleState& state = *m_state;
    m_scanBar = new PosScanBar(state);
    m_searchResults = new PosSearchResults(state);
    m_weighing = new PosWeighingPanel(state);
    m_cartView = new PosCartView(state);
    m_totals = new PosTotalsPanel(state);
    m_payment = new PosPaymentPanel(state);

    auto* sale = new QVBoxLayout;
    sale->setContentsMargins(16, 16, 16, 0);
    sale->setSpacing(10);
    sale->addWidget(m_scanBar);
    sale->addWidget(m_searchResults);
    sale->addWidget(m_weighing);
    // The cart is the one stretching item of this column, so it gives up height when the search
    // results, the weighing panel or a notice opens.
    sale->addWidget(m_cartView, 1);
    auto* saleRegion = new QVBoxLayout;
    saleRegion->setSpacing(0);
    saleRegion->addLayout(sale, 1);
    // Notices open above the totals, where the cashier looks, and the cart makes room: they
    // never cover "Hold" or "Checkout".
    saleRegion->addWidget(new NoticeSlot);
    saleRegion->addWidget(m_totals);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addLayout(saleRegion, 1);
    body->addWidget(m_payment);
    // The content apart from the screen itself: a dialog drawn over it disables it, keys
    // included.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("posContent"));
    auto* page = new QVBoxLayout(m_content);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildHeader());
    // The panels were created without a parent. Joining the page's layout makes them descendants
    // of m_content, and so of this screen, which the findChild calls here and in the key handling
    // need.
    page->addLayout(body, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);

    connect(m_cartView, &PosCartView::correctRequested, this, &PosScreen::openLineDialog);
    connect(&state, &PosSaleState::headerChanged, this, &PosScreen::redrawHeader);
    connect(&state, &PosSaleState::lookupChanged, m_scanBar, &PosScanBar::redrawLookup);
    connect(&state, &PosSaleState::searchChanged, m_searchResults, &PosSearchResults::redraw);
    // Totals and payment changes share one slot, because redrawSale decides the visibility of both
    // panels and a change in the sale can affect either.
    connect(&state, &PosSaleState::totalsChanged, this, &PosScreen::redrawSale);
    connect(&state, &PosSaleState::paymentChanged, this, &PosScreen::redrawSale);
    connect(&state, &PosSaleState::inputsChanged, this, &PosScreen::redrawInputs);
    connect(&state, &PosSaleState::weighingChanged, m_weighing, &PosWeighingPanel::redraw);
    connect(&state, &PosSaleState::noticeRequested, this,
            [this](const QString& text, bool isError) {
                m_notices.showNotice(
                    text, isError ? NoticeBar::Kind::error : NoticeBar::Kind::success, 3s);
            });
    connect(&state, &PosSaleState::receiptReady, this, &PosScreen::showReceipt);
    connect(&state, &PosSaleState::shiftWarningDue, this, &PosScreen::showShiftWarning);
    connect(&state, &PosSaleState::shiftOver, this, &PosScreen::showShiftOver);
    // Every page on top of the sale screen goes with it: only the login is left.
    connect(&state, &PosSaleState::loggedOut, this,
            [this] { m_navigator.clearAndOpen(Routes::login); });
    // The receipt opens again beside the reason, so the cashier can choose to print it once more
    // from the same dialog.
    connect(&state, &PosSaleState::printFailed, this,
            [this](const Sale& unprinted, const QString& reason) {
                m_notices.showNotice(
                    tr("Receipt not printed: %1").arg(FailureTranslation::translated(reason)),
                    NoticeBar::Kind::error, 5s);
                showReceipt(unprinted);
            });
    connect(&state, &PosSaleState::tillSwitchRequested, this,
            [this] { m_navigator.replaceWith(Routes::till); });
    connect(&state, &PosSaleState::barcodeFocusRequested, this, &PosScreen::focusBarcode);
    // Heard as well as read: the cashier may be looking at the goods, not the screen.
    connect(&state, &PosSaleState::scanRefused, this, [this] {
        if (m_beep) {
            m_beep();
        } else {
            QApplication::beep();
        }
    });
    // A scan that lands in another field of the screen still reaches the cart.
    auto* bursts = new ScannerBurstFilter(this);
    for (const char* name : {"searchField", "voucherField", "amountPaidField", "customerNameField",
                             "customerPhoneField"}) {
        bursts->watch(findChild<QLineEdit*>(QString::fromLatin1(name)));
    }
    // Takes the same route as the barcode field: the text is set first, because _onScan gets no
    // code as an argument.
    connect(bursts, &ScannerBurstFilter::scanned, this, [this](const QString& code) {
        m_state->setBarcodeText(code);
        m_state->_onScan();
    });
    PosKeyMap::install(
        m_content, PosKeyMap::Place::saleScreen,
        [this](PosKeyMap::Command command, QWidget* control) { runKey(command, control); });
    // Needs the menu that buildHeader created above. The filter serves to notice Escape in it.
    m_menu->installEventFilter(this);
    // The signals report later changes only, so the starting state is drawn by hand.
    redrawHeader();
    redrawSale();
    m_weighing->redraw();
}

// Defined here and not in the header, where ApprovalDialogPrompt is only declared: the unique_ptr
// needs the complete type to delete it.
PosScreen::~PosScreen() = default;

// Creates the header and sets the members redrawHeader writes to, so it must run before the first
// redraw. The badge holds two separate texts, one for an unreachable back office and one for
// queued sales, which redrawHeader shows independently of each other.
QWidget* PosScreen::buildHeader() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(16, 10, 12, 10);
    m_title = qobject_cast<ElidedLabel*>(elidedLabel(QString(), 18, 700, AppColors::textStrong));
    m_title->setObjectName(QStringLiteral("posTitle"));
    line->addWidget(m_title, 1);

    m_offlineBadge = new QWidget;
    m_offlineBadge->setObjectName(QStringLiteral("offlineBadge"));
    m_offlineBadge->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the fill and the rounded corners to the badge. A rule without it would
    // also reach the labels inside.
    m_offlineBadge->setStyleSheet(
        QStringLiteral("#offlineBadge { background: %1; border-radius: 12px; }")
            .arg(styleColour(AppColors::amberWash)));
    auto* badge = new QHBoxLayout(m_offlineBadge);
    badge->setContentsMargins(10, 4, 12, 4);
    badge->setSpacing(6);
    badge->addWidget(Glyph::label(MaterialIcon::cloudOff, 16, AppColors::amber));
    m_backOfficeText = plainLabel(tr("Offline"), 13, 700, AppColors::amber);
    m_backOfficeText->setObjectName(QStringLiteral("backOfficeOfflineText"));
    badge->addWidget(m_backOfficeText);
    m_offlineText = plainLabel(QString(), 13, 700, AppColors::amber);
    m_offlineText->setObjectName(QStringLiteral("offlineBadgeText"));
    badge->addWidget(m_offlineText);
    line->addWidget(m_offlineBadge);
    if (const SaleWeighing* weighing = m_state->weighing()) {
        line->addWidget(new PosScaleBadge(*weighing));
    }
    line->addWidget(new PosUnsentAlarmBadge(*m_state));
    line->addWidget(new PosHeldSalesButton(*m_state));

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("posMenu"));
    const auto addEntry = [this](const MenuEntry& entry) {
        const QString label = tr(entry.label);
        // Qt reads a single "&" in a menu text as the mark of a shortcut letter and hides it, so a
        // translated label containing one has to be escaped.
        QAction* action = m_menu->addAction(escapeAmpersands(label));
        // The names follow from the values: "history" becomes "menu_history".
        action->setObjectName(QStringLiteral("menu_") + QLatin1String(entry.value));
        const QString value = QString::fromLatin1(entry.value);
        connect(action, &QAction::triggered, this, [this, value] { runMenuCommand(value); });
    };
    for (const MenuEntry& entry : kMenu) {
        addEntry(entry);
    }
    m_menu->addSeparator();
    for (const MenuEntry& entry : kShiftMenu) {
        addEntry({entry.value, entry.label});
    }
    // Without a returns service the entry is left out altogether, not shown disabled.
    if (m_returns) {
        QAction* action = m_menu->addAction(escapeAmpersands(tr("Return")));
        action->setObjectName(QStringLiteral("menu_return"));
        connect(action, &QAction::triggered, this, &PosScreen::openReturn);
    }
    // Only a till with a cash drawer has the entry.
    if (m_state->hasCashDrawer()) {
        addEntry(kOpenDrawer);
    }
    m_menuButton = new QToolButton;
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setAccessibleName(tr("Menu"));
    m_menuButton->setToolTip(tr("Menu"));
    m_menuButton->setText(Glyph::text(MaterialIcon::menu));
    m_menuButton->setFont(iconFont(24));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_menu);
    // The three dots say "menu" already; the popup arrow beside them is noise.
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    line->addWidget(m_menuButton);
    return bar;
}

// Turns a menu value into its action. The comparisons run from top to bottom, and an unknown value
// falls through without effect.
void PosScreen::runMenuCommand(const QString& value) {
    PosSaleState& state = *m_state;
    if (value == QStringLiteral("history")) {
        // The history page needs the business's id, so nothing opens while the session has no
        // business.
        if (const std::optional<BusinessInfo>& business = state.session().business()) {
            m_navigator.push(
                m_pages.salesHistory(business->id, state._currencySymbol(), state.reprints()));
        }
    } else if (value == QStringLiteral("settings")) {
        m_navigator.push(m_pages.settings());
    } else if (value == QStringLiteral("sync")) {
        state.session().syncFromMenu();
    } else if (value == QStringLiteral("sync_products")) {
        state.session().refreshCatalog();
    } else if (value == QStringLiteral("switch_till")) {
        state._switchTill();
    } else if (value == QStringLiteral("close_shift")) {
        // The returned task is not awaited: the coroutine runs at once up to its first suspension
        // and then carries on by itself from the event loop.
        closeShift();
    } else if (value == QStringLiteral("logout")) {
        state._logout();
    } else if (value == QStringLiteral("shift_report")) {
        state.shiftReports().printX();
    } else if (value == QStringLiteral("reprint_last")) {
        state.reprints().reprintLast();
    } else if (value == QStringLiteral("open_drawer")) {
        state.openDrawer();
    } else if (const std::optional<CashMovement::Kind> kind = CashMovement::kindOf(value)) {
        showCashMovement(*kind);
    }
}

void PosScreen::showCashMovement(CashMovement::Kind kind) {
    CashMovements& movements = m_state->cashMovements();
    auto* dialog = new PosCashMovementDialog(kind, m_state->_currencySymbol(),
                                             movements.reasonsFor(kind), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog can still be read here, because WA_DeleteOnClose deletes it later, from the event
    // loop. Cancelling does not emit accepted, so nothing is recorded.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        m_state->recordCashMovement(dialog->kind(), dialog->amount(), dialog->reason());
    });
    // Emitted for confirming and cancelling alike, so the scanner gets its field back either way.
    connect(dialog, &QDialog::finished, this, [this] {
        window()->activateWindow();
        focusBarcode();
    });
    dialog->open();
}

// Runs in stages: collect the shift's data, wait for the cash movements summary, push the count
// page and wait for its result, then log out if the page says so. The event loop runs during each
// wait and the screen can be destroyed meanwhile, so members may be touched after a wait only once
// self has been checked.
QCoro::Task<> PosScreen::closeShift() {
    const SaleSession& session = m_state->session();
    const ShiftSession& shift = session.shift();
    if (!shift.shiftId) {
        m_notices.showNotice(tr("No active shift"), NoticeBar::Kind::error, 3s);
        co_return;
    }
    // Filled before the first co_await, while the session still describes the shift being closed.
    // The shift id is required and was checked above; other missing details become empty strings.
    CloseShiftParams params{*shift.shiftId,
                            shift.tillName.value_or(QString()),
                            shift.openingFloat,
                            m_state->_currencySymbol(),
                            session.business() ? session.business()->id : QString(),
                            shift.tillId.value_or(QString()),
                            session.staff() ? session.staff()->id : QString(),
                            std::nullopt};
    // The Z report prints while the reconciliation shows, from the session as it is then.
    params.closed = [reports = QPointer<ShiftReports>(&m_state->shiftReports()),
                     shiftId = *shift.shiftId](std::optional<QString> registeredShiftId,
                                               double countedCash,
                                               std::optional<Reconciliation> reconciliation) {
        // The callback holds the reports through a QPointer, which turns null when they are
        // destroyed, so a late call does nothing.
        if (!reports) {
            return;
        }
        ShiftReports::Closed closed{{shiftId}, countedCash, std::move(reconciliation)};
        // The shift may be registered under another id than the one it was opened with here, and
        // the report then covers both. With local id "A" and registered id "B" the list is A, B;
        // with no registered id, or "A" again, it is just A.
        if (registeredShiftId && *registeredShiftId != shiftId) {
            closed.shiftIds.append(*registeredShiftId);
        }
        reports->printZ(std::move(closed));
    };
    // A plain this cannot tell whether the screen still exists after a wait. The QPointer lives in
    // the coroutine and becomes null when the screen is destroyed.
    QPointer<PosScreen> self(this);
    QCoro::Task<std::optional<QString>> summary = m_state->cashMovements().shiftSummary();
    params.cashMovementsSummary = co_await std::move(summary);
    if (!self) {
        co_return;
    }
    // A shift that ends, or a cashier withdrawn, while the drawer is being counted logs out
    // once the count is done, never under it.
    m_state->holdLogout(true);
    // The parameters are moved into the page and must not be used after this line.
    QCoro::Task<QVariant> page = m_navigator.push(m_pages.closeShift(std::move(params)));
    const QVariant result = co_await std::move(page);
    if (!self) {
        co_return;
    }
    // Must be paired with the hold above, or later logouts would stay held. Letting go may carry
    // out a waiting logout, which opens the login in place of this page, hence one more check of
    // self.
    m_state->holdLogout(false);
    if (!self) {
        co_return;
    }
    // Only a boolean true logs the cashier out. A page closed without a result gives an invalid
    // QVariant, and the cashier stays on the sale screen.
    if (result.typeId() == QMetaType::Bool && result.toBool()) {
        co_await m_state->_logout();
    }
}

// Shows the receipt over the sale without a modal window. The dialog is a child of the screen and
// not of m_content, so disabling the content stops the sale's controls and keys but leaves the
// dialog usable.
void PosScreen::showReceipt(const Sale& sale) {
    auto* dialog = new PosReceiptDialog(sale, m_state->_currencySymbol(), this);
    m_content->setEnabled(false);
    // The scanner's field takes the keyboard back at once: the next scan may come before the
    // print is done.
    connect(dialog, &PosReceiptDialog::finished, this, [this] {
        // Enabling comes first: Qt does not give the focus to a disabled widget, so the reverse
        // order would leave the scanner without its field.
        m_content->setEnabled(true);
        focusBarcode();
    });
    connect(dialog, &PosReceiptDialog::newSaleChosen, this, [this] { m_state->_clearCart(); });
    // Captures a copy of the sale, because the reference belongs to whoever emitted the signal and
    // may be gone when the button is pressed.
    connect(dialog, &PosReceiptDialog::printChosen, this,
            [this, sale] { m_state->printReceipt(sale); });
}

void PosScreen::showShiftWarning(qint64 minutesLeft) {
    PosShiftDialog* dialog = PosShiftDialog::warning(minutesLeft, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A pop-up: "OK" or a tap anywhere outside it closes it. Dismissed (Escape, a tap
    // outside), it gives the scanner its field back.
    connect(dialog, &QDialog::rejected, this, &PosScreen::focusBarcode);
    dialog->show();
}

void PosScreen::showShiftOver() {
    PosShiftDialog* dialog = PosShiftDialog::over(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The logout starts from the cashier's confirmation and not from the signal that opened the
    // dialog, so the message can be read first.
    connect(dialog, &QDialog::accepted, this, [this] { m_state->_logout(); });
    dialog->open();
}

// Needs the returns service, a business, a staff member and an open shift on a known till; if one
// is missing it does nothing. The service is checked here as well as in buildHeader, because the
// keyboard command arrives without the menu entry.
void PosScreen::openReturn() {
    const SaleSession& session = m_state->session();
    const ShiftSession& shift = session.shift();
    if (!m_returns || !session.business() || !session.staff() || !shift.shiftId || !shift.tillId) {
        return;
    }
    ReturnTill till{session.business()->id, *shift.tillId,       shift.tillName.value_or(QString()),
                    *shift.shiftId,         session.staff()->id, session.staff()->fullName};
    auto* dialog = new PosReturnDialog(*m_returns, *m_approvalPrompt, std::move(till),
                                       m_state->_currencySymbol(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The refund is already recorded when this runs. A problem with the journal or the audit trail
    // adds a notice of its own but does not undo the refund, and the state hears of the refund in
    // each case.
    connect(dialog, &PosReturnDialog::refunded, this, [this](const RecordedRefund& recorded) {
        const Refund& refund = recorded.refund;
        m_notices.showNotice(
            tr("Refund %1: %2 paid back")
                .arg(refund.refundNumber, formatMoney(m_state->_currencySymbol(), refund.total)),
            NoticeBar::Kind::success, 5s);
        if (recorded.journalProblem) {
            m_notices.showNotice(
                tr("The refund is recorded, but the journal could not be written: %1")
                    .arg(FailureTranslation::translated(*recorded.journalProblem)),
                NoticeBar::Kind::error, 5s);
        }
        if (recorded.auditProblem) {
            m_notices.showNotice(tr("Done, but not written to the audit trail: %1")
                                     .arg(FailureTranslation::translated(*recorded.auditProblem)),
                                 NoticeBar::Kind::error, 5s);
        }
        m_state->refundPaid(refund);
    });
    connect(dialog, &QDialog::finished, this, [this] {
        window()->activateWindow();
        focusBarcode();
    });
    dialog->open();
}

// Carries out a keyboard command. The control is the widget the key map passes along with it;
// commands without a case of their own simply use that control.
void PosScreen::runKey(PosKeyMap::Command command, QWidget* control) {
    using PosKeyMap::Command;
    // The cast comes before the subtraction, so an empty cart gives -1 and not a huge unsigned
    // number. Three lines give index 2. The line commands below test for -1 and then do nothing.
    const int lastLine = static_cast<int>(m_state->saleCart().lines().size()) - 1;
    switch (command) {
        case Command::payCash:
            PosKeyMap::useControl(control);
            // With cash the amount paid comes next.
            PosKeyMap::useControl(findChild<QLineEdit*>(QStringLiteral("amountPaidField")));
            break;
        case Command::closeWhatIsOpen:
            closeWhatIsOpen();
            break;
        case Command::returnSale:
            openReturn();
            break;
        case Command::menu:
            // The key obeys the same limits as a click: a missing, hidden or disabled menu button
            // opens nothing.
            if (control && control->isVisible() && control->isEnabled()) {
                openMenu();
            }
            break;
        case Command::increaseLastLine:
            if (lastLine >= 0) {
                m_state->_incrementQty(lastLine);
            }
            break;
        case Command::decreaseLastLine:
            if (lastLine >= 0) {
                m_state->_decrementQty(lastLine);
            }
            break;
        case Command::removeLastLine:
            if (lastLine >= 0) {
                m_state->_removeItem(lastLine);
            }
            break;
        case Command::correctLastLine:
            if (lastLine >= 0) {
                openLineDialog(lastLine);
            }
            break;
        default:
            PosKeyMap::useControl(control);
    }
}

// Closes one thing per key press, in a fixed order. With both the weighing panel and the search
// results open, the first press closes the weighing and the second the results.
void PosScreen::closeWhatIsOpen() {
    if (m_weighing->isVisible()) {
        m_state->closeWeighing();
    } else if (m_searchResults->isVisible()) {
        m_scanBar->searchField()->clear();
        // QLineEdit::clear does not emit textEdited, so the state has to be told separately.
        // Without this line it would keep the old search and its results.
        m_state->setSearchText(QString());
    } else {
        PosKeyMap::useControl(findChild<QWidget*>(QStringLiteral("backToCartButton")));
    }
    focusBarcode();
}

void PosScreen::openMenu() {
    // Under the menu button, its right edges in line, as a click opens it.
    const QPoint corner =
        m_menuButton->mapToGlobal(QPoint(m_menuButton->width(), m_menuButton->height()));
    // popup takes the menu's top left corner, so its width is subtracted from the button's right
    // edge. With that edge at x 1900, the bottom at y 60 and a menu 220 wide, it opens at 1680,
    // 60.
    m_menu->popup(corner - QPoint(m_menu->sizeHint().width(), 0));
}

void PosScreen::openLineDialog(int index) {
    const CartList& lines = m_state->saleCart().lines();
    // The index comes from a signal or a key and is checked before the cast to an unsigned type,
    // where a negative one would become huge. A sale already recorded can no longer be corrected.
    if (index < 0 || index >= static_cast<int>(lines.size()) || m_state->isRecorded()) {
        return;
    }
    auto* dialog =
        new PosLineDialog(lines[static_cast<std::size_t>(index)], m_state->_currencySymbol(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The scanner's field takes the keyboard back, as after any dialog of the screen, before
    // the correction starts: the approval it may ask for opens a dialog that keeps it.
    connect(dialog, &QDialog::finished, this, [this, dialog, index](int result) {
        window()->activateWindow();
        focusBarcode();
        if (result == QDialog::Accepted) {
            m_state->correctLine(index, dialog->correction());
        }
    });
    dialog->open();
}

// QLineEdit selects its whole text when focused by Tab or a shortcut, but not for this reason. A
// half-typed code is therefore not overwritten by the next key.
void PosScreen::focusBarcode() {
    m_scanBar->barcodeField()->setFocus(Qt::OtherFocusReason);
}

bool PosScreen::eventFilter(QObject* watched, QEvent* event) {
    // The menu closes itself on Escape; the focus then goes back to the scanner's field, once
    // the menu has given it back to the window.
    if (watched == m_menu && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        QTimer::singleShot(0, this, &PosScreen::focusBarcode);
    }
    // The filter only watches: the key is passed on, so the menu still handles Escape and closes
    // itself.
    return QWidget::eventFilter(watched, event);
}

// Qt sends a show event each time the page becomes visible again, for example after a page on top
// of it is closed. The flag keeps the state from being opened a second time.
void PosScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        m_state->open();
    }
}

void PosScreen::redrawHeader() {
    m_title->setText(m_state->title());
    const std::int64_t queued = m_state->session().unsyncedCount();
    const bool unreachable = m_state->backOfficeUnreachable();
    // The badge appears for either reason. With the back office unreachable and nothing queued it
    // reads "Offline"; with it reachable and 3 sales queued, just the count is shown.
    m_offlineBadge->setVisible(queued > 0 || unreachable);
    m_backOfficeText->setVisible(unreachable);
    m_offlineText->setVisible(queued > 0);
    m_offlineText->setText(tr("%n offline", nullptr, static_cast<int>(queued)));
    QStringList said;
    for (const QLabel* label : {m_backOfficeText, m_offlineText}) {
        // Asks isHidden and not isVisible: during the first draw from the constructor the screen
        // itself is not shown yet, so isVisible would be false for both labels and the accessible
        // name would be empty.
        if (!label->isHidden()) {
            said.append(label->text());
        }
    }
    m_offlineBadge->setAccessibleName(said.join(QStringLiteral(", ")));
    const QString symbol = m_state->_currencySymbol();
    // The cart, the search results and the sale panels are drawn with the currency symbol, so a
    // new one means drawing them again. Comparing with the last drawn symbol spares that work on
    // the other header changes.
    if (symbol != m_drawnSymbol) {
        m_drawnSymbol = symbol;
        m_cartView->redrawAll();
        m_searchResults->redraw();
        redrawSale();
    }
}

// The totals show only while the cart has lines, the payment panel only when the state asks for
// it. A hidden panel is not redrawn and may hold old figures, so it has to be brought back through
// this method, which redraws it.
void PosScreen::redrawSale() {
    const bool hasLines = !m_state->saleCart().lines().empty();
    m_totals->setVisible(hasLines);
    if (hasLines) {
        m_totals->redraw();
    }
    m_payment->setVisible(m_state->showPayment());
    if (m_state->showPayment()) {
        m_payment->redraw();
    }
}

// Copies the state's texts into the input fields. It is separate from redrawSale so that a change
// in amounts does not touch a field being typed in.
void PosScreen::redrawInputs() {
    m_scanBar->redrawInputs();
    m_totals->redrawInputs();
    m_payment->redrawInputs();
}
