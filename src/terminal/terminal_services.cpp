/*
 * Wires up one terminal's services from the platform's parts and configuration. Two helpers decide
 * what the terminal must own itself, a database and a receipt printer, and the constructor then
 * hands each service the ones built before it.
 */
#include "terminal/terminal_services.h"

#include <utility>

#include "platform/config.h"
#include "printing/escpos_printer.h"
#include "printing/receipt_service.h"
#include "sale/pole_display_feed.h"

namespace {

// Null when the caller lends an open database, so that the terminal owns none of its own.
std::unique_ptr<DatabaseService> ownDatabase(const TerminalServices::Platform& platform) {
    if (platform.database) {
        return nullptr;
    }
    return std::make_unique<DatabaseService>(platform.databaseFolder);
}

// Receipts go straight to the ESC/POS printer, whose drawer port holds the cash drawer, or
// through the print dialog.
std::unique_ptr<ReceiptPrinter> ownReceiptPrinter(const TerminalServices::Platform& platform) {
    if (platform.config.receiptPrinter == Config::ReceiptPrinter::EscPos) {
        return std::make_unique<EscPosPrinter>(platform.config.receiptQueue,
                                               platform.config.printTimeout);
    }
    // Reached only when the config does not choose ESC/POS, which therefore wins even where a
    // print service is given.
    if (platform.printService) {
        return std::make_unique<ReceiptService>(*platform.printService);
    }
    return nullptr;
}

}  // namespace

// Members are built in the header's declaration order, whatever the order here: m_ownDatabase must
// stay declared before m_database, which binds to it when no database is lent.
TerminalServices::TerminalServices(Platform platform)
    : m_api(platform.config),
      m_backOffice(m_api, platform.backOfficeChecks),
      m_staffClient(m_api),
      m_approverRecords(platform.preferences, platform.config.approvalRules),
      m_auth(platform.preferences, m_staffClient, platform.config, &m_approverRecords),
      m_approvals(platform.config.approvalRules, m_auth, m_staffClient, m_backOffice,
                  m_approverRecords, platform.config.loginBudget),
      m_ownDatabase(ownDatabase(platform)),
      m_database(platform.database ? *platform.database : *m_ownDatabase),
      m_journal(m_database, platform.config.journalKeepFor),
      m_audit(m_journal, m_auth),
      m_pos(m_api, m_database, m_backOffice, platform.config),
      m_tills(m_api, m_database),
      m_returns(m_api, m_database, m_backOffice, m_approvals, m_audit, m_journal, platform.config),
      m_versions(m_api),
      m_receiptPrinter(ownReceiptPrinter(platform)),
      m_devices(platform.config.scale, platform.config.poleDisplay, platform.deviceTiming) {
    // Declared last in the class, the feed is destroyed first, before the display and the cart
    // store it was given.
    if (PoleDisplay* display = m_devices.poleDisplay()) {
        m_poleDisplayFeed =
            std::make_unique<PoleDisplayFeed>(m_cartStore, *display, display->setting().welcome);
    }
}

// Defined here, where the types that the header only forward-declares are complete, as unique_ptr
// needs to delete them.
TerminalServices::~TerminalServices() = default;
