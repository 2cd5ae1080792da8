#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>

#include "screens/pos/pos_sale_state.h"

class ApiService;
class CartStore;
class Config;
class Navigator;
class NoticeBar;
class PosCartView;
class PosPaymentPanel;
class PosScanBar;
class PosSearchResults;
class PosTotalsPanel;
class PreferencesStore;
class QLabel;
class QMenu;
class QToolButton;
class UrlOpener;

// The page of route "/pos", where the cashier sells: header with the offline badge and the
// menu, barcode and name search, the cart, the totals and the payment panel. Draws from its
// sale state and redraws only the pieces a change names.
class PosScreen : public QWidget {
    Q_OBJECT

public:
    struct Services {
        AuthService auth;
        ApiService& api;
        PreferencesStore& preferences;
        CartStore& cartStore;
        PosSaleState::ReceiptPrinter printReceipt;
        Navigator& navigator;
        NoticeBar& notices;
        // For the settings page pushed from the menu.
        const Config& config;
        UrlOpener& urlOpener;
    };

    explicit PosScreen(Services services, QWidget* parent = nullptr);
    ~PosScreen() override;

    PosSaleState& state() const { return *m_state; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    void runMenuCommand(const QString& value);
    QCoro::Task<> closeShift();
    void showReceipt(const CompletedSale& sale);
    void showShiftWarning(qint64 minutesLeft);
    void showShiftOver();
    void redrawHeader();
    void redrawSale();
    void redrawInputs();

    ApiService& m_api;
    PreferencesStore& m_preferences;
    Navigator& m_navigator;
    NoticeBar& m_notices;
    const Config& m_config;
    UrlOpener& m_urlOpener;
    std::unique_ptr<PosSaleState> m_state;

    QLabel* m_title = nullptr;
    QWidget* m_offlineBadge = nullptr;
    QLabel* m_offlineText = nullptr;
    QToolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    PosScanBar* m_scanBar = nullptr;
    PosSearchResults* m_searchResults = nullptr;
    PosCartView* m_cartView = nullptr;
    PosTotalsPanel* m_totals = nullptr;
    PosPaymentPanel* m_payment = nullptr;
    QString m_drawnSymbol;
    bool m_opened = false;
};
