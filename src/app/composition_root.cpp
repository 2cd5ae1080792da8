#include "app/composition_root.h"

#include <QUrl>
#include <utility>

#include "app/system_print_service.h"
#include "models/close_shift_params.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "printing/escpos_printer.h"
#include "printing/receipt_service.h"
#include "screens/auth/login_screen.h"
#include "screens/customer/customer_surface.h"
#include "screens/history/sales_history_screen.h"
#include "screens/sale/pos_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shift/close_shift_screen.h"
#include "screens/shift/till_selection_screen.h"
#include "screens/start/splash_screen.h"
#include "widgets/navigator.h"

namespace {

std::unique_ptr<ConnectivityProbe> ownProbe(const CompositionRoot::Platform& platform) {
    if (platform.connectivity) {
        return nullptr;
    }
    return std::make_unique<HostLookupProbe>(platform.config.baseUrl);
}

bool printsToEscPos(const Config& config) {
    return config.receiptPrinter == Config::ReceiptPrinter::EscPos;
}

std::unique_ptr<PrintService> ownPrintService(const CompositionRoot::Platform& platform) {
    if (platform.printService || printsToEscPos(platform.config)) {
        return nullptr;
    }
    return std::make_unique<SystemPrintService>();
}

// Receipts go through the print dialog, or straight to the ESC/POS printer, whose drawer port
// holds the cash drawer.
std::unique_ptr<ReceiptPrinter> receiptPrinter(const CompositionRoot::Platform& platform,
                                               PrintService* ownPrintService) {
    if (printsToEscPos(platform.config)) {
        return std::make_unique<EscPosPrinter>(platform.config.receiptQueue);
    }
    return std::make_unique<ReceiptService>(platform.printService ? *platform.printService
                                                                  : *ownPrintService);
}

}  // namespace

CompositionRoot::CompositionRoot(Platform platform)
    : m_platform(std::move(platform)),
      m_ownConnectivity(ownProbe(m_platform)),
      m_connectivity(m_platform.connectivity ? *m_platform.connectivity : *m_ownConnectivity),
      m_api(m_platform.config),
      m_backOffice(m_api),
      m_staffClient(m_api),
      m_auth(m_platform.preferences, m_staffClient, m_platform.config),
      m_database(m_platform.databaseFolder),
      m_pos(m_api, m_database, m_backOffice, m_platform.config),
      m_tills(m_api, m_database),
      m_versions(m_api),
      m_ownPrintService(ownPrintService(m_platform)),
      m_receiptPrinter(receiptPrinter(m_platform, m_ownPrintService.get())) {
    m_app = std::make_unique<OvantaDorixApp>(OvantaDorixApp::Services{
        m_auth,
        [this](Navigator& navigator, NoticeBar& notices) { fillRoutes(navigator, notices); },
        [this](Navigator& navigator) { return startPage(navigator); },
        [this](QWidget* window) { return new CustomerSurface(m_cartStore, window); }});
}

CompositionRoot::~CompositionRoot() = default;

QWidget* CompositionRoot::startPage(Navigator& navigator) {
    return new SplashScreen(m_auth, m_connectivity, navigator);
}

void CompositionRoot::fillRoutes(Navigator& navigator, NoticeBar& notices) {
    navigator.addRoute(Routes::login, [this, &navigator, &notices] {
        return new LoginScreen({m_auth, m_connectivity, m_platform.preferences,
                                m_platform.urlOpener, QUrl(m_platform.config.supportPageUrl),
                                navigator, notices});
    });
    navigator.addRoute(Routes::till, [this, &navigator, &notices] {
        return new TillSelectionScreen(m_auth, m_tills, m_platform.preferences, navigator, notices);
    });
    navigator.addRoute(Routes::pos,
                       [this, &navigator, &notices] { return salePage(navigator, notices); });
}

QWidget* CompositionRoot::salePage(Navigator& navigator, NoticeBar& notices) {
    PosScreen::Pages pages{
        [this, &navigator](QString businessId, QString currencySymbol) -> QWidget* {
            return new SalesHistoryScreen(std::move(businessId), std::move(currencySymbol), m_pos,
                                          navigator);
        },
        [this, &navigator, &notices]() { return settingsPage(navigator, notices); },
        [this, &navigator, &notices](CloseShiftParams params) {
            return closeShiftPage(std::move(params), navigator, notices);
        }};
    return new PosScreen({{m_auth,
                           m_pos,
                           m_platform.preferences,
                           m_cartStore,
                           *m_receiptPrinter,
                           m_platform.config.scaleLabelRules,
                           {m_platform.config.unsentAmberAfter, m_platform.config.unsentRedAfter}},
                          navigator,
                          notices,
                          std::move(pages)});
}

QWidget* CompositionRoot::settingsPage(Navigator& navigator, NoticeBar& notices) {
    return new SettingsScreen({m_auth, m_versions, m_pos, m_platform.preferences, m_platform.config,
                               m_platform.urlOpener, navigator, notices, m_receiptPrinter.get()});
}

QWidget* CompositionRoot::closeShiftPage(CloseShiftParams params, Navigator& navigator,
                                         NoticeBar& notices) {
    return new CloseShiftScreen(std::move(params), m_tills, m_pos, m_platform.preferences,
                                navigator, notices);
}
