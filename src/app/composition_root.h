#pragma once

#include <QString>
#include <memory>

#include "app/ovanta_dorix_app.h"
#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "backoffice/staff_client.h"
#include "services/app_version_service.h"
#include "services/auth_service.h"
#include "services/pos_service.h"
#include "services/till_service.h"
#include "storage/database_service.h"
#include "stores/cart_store.h"

class ConnectivityProbe;
class Navigator;
class NoticeBar;
class PreferencesStore;
class PrintService;
class QWidget;
class ReceiptPrinter;
class UrlOpener;
struct CloseShiftParams;
struct Config;

// The one place that builds the terminal's services, each once for the process, and the pages
// that are handed them: the route table, the start page and the pages the sale screen pushes.
// No screen builds a service or reaches a process-wide instance of its own.
class CompositionRoot {
public:
    struct Platform {
        PreferencesStore& preferences;
        const Config& config;
        UrlOpener& urlOpener;
        // Null: a host look-up of the back office's host.
        ConnectivityProbe* connectivity = nullptr;
        // The folder of the database file; empty: the user's Documents folder.
        QString databaseFolder;
        // Where PDF receipts go; null: the system's, through the print dialog.
        PrintService* printService = nullptr;
    };

    explicit CompositionRoot(Platform platform);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    OvantaDorixApp& app() { return *m_app; }
    DatabaseService& database() { return m_database; }
    CartStore& cartStore() { return m_cartStore; }
    PosService& pos() { return m_pos; }
    BackOfficeStatus& backOffice() { return m_backOffice; }
    TillService& tills() { return m_tills; }

private:
    void fillRoutes(Navigator& navigator, NoticeBar& notices);
    QWidget* startPage(Navigator& navigator);
    QWidget* salePage(Navigator& navigator, NoticeBar& notices);
    QWidget* settingsPage(Navigator& navigator, NoticeBar& notices);
    QWidget* closeShiftPage(CloseShiftParams params, Navigator& navigator, NoticeBar& notices);

    Platform m_platform;
    std::unique_ptr<ConnectivityProbe> m_ownConnectivity;
    ConnectivityProbe& m_connectivity;
    ApiService m_api;
    BackOfficeStatus m_backOffice;
    StaffClient m_staffClient;
    AuthService m_auth;
    DatabaseService m_database;
    CartStore m_cartStore;
    PosService m_pos;
    TillService m_tills;
    AppVersionService m_versions;
    // Only when PDF receipts go to the system's print service.
    std::unique_ptr<PrintService> m_ownPrintService;
    // The one the configuration names: PDF through the print service, or ESC/POS.
    std::unique_ptr<ReceiptPrinter> m_receiptPrinter;
    std::unique_ptr<OvantaDorixApp> m_app;
};
