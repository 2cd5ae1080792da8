#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "models/close_shift_params.h"
#include "sale/pos_sale_state.h"
#include "screens/sale/pos_key_map.h"

class Navigator;
class NoticeBar;
class ElidedLabel;
class ApprovalDialogPrompt;
class PosCartView;
class PosPaymentPanel;
class PosScanBar;
class PosSearchResults;
class PosTotalsPanel;
class PosWeighingPanel;
class QLabel;
class QMenu;
class QToolButton;

// The page of route "/pos", where the cashier sells: header with the offline badge and the
// menu, barcode and name search, the cart, the totals and the payment panel. Draws from its
// sale state and redraws only the pieces a change names.
class PosScreen : public QWidget {
    Q_OBJECT

public:
    // The pages the menu pushes on top of this one; the application builds them.
    struct Pages {
        std::function<QWidget*(QString businessId, QString currencySymbol,
                               ReceiptReprints& reprints)>
            salesHistory;
        std::function<QWidget*()> settings;
        std::function<QWidget*(CloseShiftParams params)> closeShift;
    };

    struct Services {
        PosSaleState::Services sale;
        Navigator& navigator;
        NoticeBar& notices;
        Pages pages;
        // The alert of a scan that found nothing to add; empty: the system's bell.
        std::function<void()> beep = {};
    };

    explicit PosScreen(Services services, QWidget* parent = nullptr);
    ~PosScreen() override;

    PosSaleState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    void runMenuCommand(const QString& value);
    QCoro::Task<> closeShift();
    void showReceipt(const Sale& sale);
    // "Paid In", "Paid Out", "Safe Drop": the dialog, then the movement recorded.
    void showCashMovement(CashMovement::Kind kind);
    void showShiftWarning(qint64 minutesLeft);
    void showShiftOver();
    void redrawHeader();
    void redrawSale();
    void redrawInputs();
    void runKey(PosKeyMap::Command command, QWidget* control);
    // Escape: closes the weighing panel, else the search results, else the payment panel; the
    // barcode field takes the focus either way.
    void closeWhatIsOpen();
    void openMenu();
    void focusBarcode();
    // "Discount or Price" of the line.
    void openLineDialog(int index);

    Navigator& m_navigator;
    NoticeBar& m_notices;
    Pages m_pages;
    std::function<void()> m_beep;
    // Before the state, which asks it for approvals.
    std::unique_ptr<ApprovalDialogPrompt> m_approvalPrompt;
    std::unique_ptr<PosSaleState> m_state;

    QWidget* m_content = nullptr;
    ElidedLabel* m_title = nullptr;
    QWidget* m_offlineBadge = nullptr;
    // "Offline" while the back office does not answer.
    QLabel* m_backOfficeText = nullptr;
    // The count of sales queued on the till.
    QLabel* m_offlineText = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    PosScanBar* m_scanBar = nullptr;
    PosSearchResults* m_searchResults = nullptr;
    PosWeighingPanel* m_weighing = nullptr;
    PosCartView* m_cartView = nullptr;
    PosTotalsPanel* m_totals = nullptr;
    PosPaymentPanel* m_payment = nullptr;
    QString m_drawnSymbol;
    bool m_opened = false;
};
