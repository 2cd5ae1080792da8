/*
 * Wires one terminal together: it picks or builds the connectivity probe and the print service,
 * hands them to the services and pages, then builds the application with callbacks that lead back
 * into those pages. What the platform supplies is borrowed; a fallback is built and owned here
 * only where one is needed.
 */
#include "app/composition_root.h"

#include <utility>

#include "app/system_print_service.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"

namespace {

std::unique_ptr<ConnectivityProbe> ownProbe(const CompositionRoot::Platform& platform) {
    if (platform.connectivity) {
        return nullptr;
    }
    return std::make_unique<HostLookupProbe>(platform.config.baseUrl);
}

// With an EscPos receipt printer and no supplied print service this stays null, and the services
// are then handed a null print service.
std::unique_ptr<PrintService> ownPrintService(const CompositionRoot::Platform& platform) {
    if (platform.printService || platform.config.receiptPrinter == Config::ReceiptPrinter::EscPos) {
        return nullptr;
    }
    return std::make_unique<SystemPrintService>(platform.config.printTimeout);
}

}  // namespace

// Members initialise in the order the class declares them and later ones read earlier ones, so
// reordering those fields breaks this list. The fallbacks read m_platform because the parameter
// has already been moved from.
CompositionRoot::CompositionRoot(Platform platform)
    : m_platform(std::move(platform)),
      m_ownConnectivity(ownProbe(m_platform)),
      m_connectivity(m_platform.connectivity ? *m_platform.connectivity : *m_ownConnectivity),
      m_ownPrintService(ownPrintService(m_platform)),
      m_services({m_platform.preferences, m_platform.config, m_platform.databaseFolder,
                  m_platform.printService ? m_platform.printService : m_ownPrintService.get()}),
      m_pages({m_services, m_platform.preferences, m_platform.config, m_platform.urlOpener,
               &m_connectivity}) {
    m_app = std::make_unique<OvantaDorixApp>(OvantaDorixApp::Services{
        m_services.auth(),
        [this](Navigator& navigator, NoticeBar& notices) {
            m_pages.fillRoutes(navigator, notices);
        },
        [this](Navigator& navigator) { return m_pages.startPage(navigator); },
        [this](QWidget* window) { return m_pages.customerPage(window); }});
}

CompositionRoot::~CompositionRoot() = default;
