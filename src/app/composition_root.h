#pragma once

#include <QString>
#include <memory>

#include "app/ovanta_dorix_app.h"
#include "app/terminal_pages.h"
#include "terminal/terminal_services.h"

class ConnectivityProbe;
class PreferencesStore;
class PrintService;
class UrlOpener;
struct Config;

// The one place that builds the terminal for the process: its services (TerminalServices), and
// the pages that are handed them: the route table, the start page and the pages the sale screen
// pushes. No screen builds a service or reaches a process-wide instance of its own.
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
    TerminalServices& services() { return m_services; }
    DatabaseService& database() { return m_services.database(); }
    CartStore& cartStore() { return m_services.cartStore(); }
    PosService& pos() { return m_services.pos(); }
    BackOfficeStatus& backOffice() { return m_services.backOffice(); }
    TillService& tills() { return m_services.tills(); }

private:
    Platform m_platform;
    std::unique_ptr<ConnectivityProbe> m_ownConnectivity;
    ConnectivityProbe& m_connectivity;
    // Only when PDF receipts go to the system's print service.
    std::unique_ptr<PrintService> m_ownPrintService;
    TerminalServices m_services;
    TerminalPages m_pages;
    std::unique_ptr<OvantaDorixApp> m_app;
};
