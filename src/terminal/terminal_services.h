#pragma once

#include <QString>
#include <memory>

#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "backoffice/staff_client.h"
#include "services/app_version_service.h"
#include "services/approval_service.h"
#include "services/approver_records.h"
#include "services/auth_service.h"
#include "services/device_service.h"
#include "services/journal_audit_trail.h"
#include "services/journal_service.h"
#include "services/pos_service.h"
#include "services/return_service.h"
#include "services/till_service.h"
#include "storage/database_service.h"
#include "stores/cart_store.h"

class PoleDisplayFeed;
class PreferencesStore;
class PrintService;
class ReceiptPrinter;
struct Config;

// The services of one terminal, each built once, in the order they depend on each other. The
// composition root owns one and builds the pages over it; tests, benchmarks and the fault
// campaign build one too, so that every one of them wires the terminal the same way.
class TerminalServices {
public:
    struct Platform {
        PreferencesStore& preferences;
        const Config& config;
        // The folder of the database file; empty: the user's Documents folder.
        QString databaseFolder;
        // Where PDF receipts go; with none, and no ESC/POS printer configured, the terminal
        // has no receipt printer.
        PrintService* printService = nullptr;
        // How a silent back office is checked on.
        BackOfficeChecks backOfficeChecks = BackOfficeChecks();
        // A database already open on the file, kept by the caller; null: one of its own.
        DatabaseService* database = nullptr;
        // How the scale and the pole display the config names are asked and tried again.
        DeviceTiming deviceTiming = DeviceTiming();
    };

    explicit TerminalServices(Platform platform);
    ~TerminalServices();
    TerminalServices(const TerminalServices&) = delete;
    TerminalServices& operator=(const TerminalServices&) = delete;

    ApiService& api() { return m_api; }
    BackOfficeStatus& backOffice() { return m_backOffice; }
    AuthService& auth() { return m_auth; }
    ApprovalService& approvals() { return m_approvals; }
    // Every correction and cash action of the till, and who allowed it.
    AuditTrail& audit() { return m_audit; }
    DatabaseService& database() { return m_database; }
    JournalService& journal() { return m_journal; }
    CartStore& cartStore() { return m_cartStore; }
    PosService& pos() { return m_pos; }
    TillService& tills() { return m_tills; }
    ReturnService& returns() { return m_returns; }
    AppVersionService& versions() { return m_versions; }
    // The scale and the pole display the config names, none when it names neither.
    DeviceService& devices() { return m_devices; }
    // The printer the configuration names: ESC/POS, or PDF through the print service; null
    // when there is none.
    ReceiptPrinter* receiptPrinter() { return m_receiptPrinter.get(); }

private:
    ApiService m_api;
    BackOfficeStatus m_backOffice;
    StaffClient m_staffClient;
    ApproverRecords m_approverRecords;
    AuthService m_auth;
    ApprovalService m_approvals;
    std::unique_ptr<DatabaseService> m_ownDatabase;
    DatabaseService& m_database;
    JournalService m_journal;
    JournalAuditTrail m_audit;
    CartStore m_cartStore;
    PosService m_pos;
    TillService m_tills;
    ReturnService m_returns;
    AppVersionService m_versions;
    std::unique_ptr<ReceiptPrinter> m_receiptPrinter;
    DeviceService m_devices;
    // Only with a pole display.
    std::unique_ptr<PoleDisplayFeed> m_poleDisplayFeed;
};
