/*
 * Builds the terminal's screens and hands each the services it needs. The start page and named
 * routes are the entry points; the sale page in turn carries callbacks that build history,
 * settings and shift closing on demand. Those callbacks hold a copy of the platform bundle instead
 * of a pointer to this object, while the navigator and notice bar are held by reference and must
 * outlive them.
 */
#include "app/terminal_pages.h"

#include <QUrl>
#include <functional>
#include <optional>
#include <utility>

#include "models/close_shift_params.h"
#include "platform/config.h"
#include "sale/shift_session.h"
#include "screens/auth/login_screen.h"
#include "screens/customer/customer_surface.h"
#include "screens/history/sales_history_screen.h"
#include "screens/sale/pos_screen.h"
#include "screens/settings/audit_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shift/close_shift_screen.h"
#include "screens/shift/till_selection_screen.h"
#include "screens/start/splash_screen.h"
#include "terminal/terminal_services.h"
#include "utils/constants.h"
#include "utils/failure.h"
#include "widgets/navigator.h"

TerminalPages::TerminalPages(Platform platform) : m_platform(std::move(platform)) {}

// A printer given in the platform bundle wins over the one the services provide.
ReceiptPrinter* TerminalPages::printer() const {
    return m_platform.receiptPrinter ? m_platform.receiptPrinter
                                     : m_platform.services.receiptPrinter();
}

// Connectivity is dereferenced here and in the login route, so the bundle must carry a non-null
// pointer even though the field is a pointer.
QWidget* TerminalPages::startPage(Navigator& navigator) const {
    return new SplashScreen(m_platform.services.auth(), *m_platform.connectivity, navigator);
}

void TerminalPages::fillRoutes(Navigator& navigator, NoticeBar& notices) const {
    // The route builders run later, whenever a route is opened. Copying the bundle into them lets
    // them run without this TerminalPages object.
    const Platform platform = m_platform;
    navigator.addRoute(Routes::login, [platform, &navigator, &notices] {
        return new LoginScreen({platform.services.auth(), *platform.connectivity,
                                platform.urlOpener, QUrl(platform.config.supportPageUrl), navigator,
                                notices});
    });
    navigator.addRoute(Routes::till, [platform, &navigator, &notices] {
        return new TillSelectionScreen(platform.services.auth(), platform.services.tills(),
                                       platform.preferences, navigator, notices);
    });
    navigator.addRoute(Routes::pos, [platform, &navigator, &notices] {
        // A temporary TerminalPages is enough: it is needed only while the page is being built,
        // and the callbacks that the page keeps have their own copy of the bundle.
        return TerminalPages(platform).salePage(navigator, notices);
    });
}

namespace {

// The configured reasons, the terminal's own for a kind the configuration leaves out.
CashMovements::Reasons cashReasonsOf(const CashReasonsSetting& setting) {
    // Each kind falls back on its own: if only paidOut is configured, paidIn and safeDrop keep the
    // terminal's defaults. A configured value replaces the default for its kind outright; the two
    // are not merged.
    CashMovements::Reasons reasons = CashMovements::defaultReasons();
    reasons.paidIn = setting.paidIn.value_or(reasons.paidIn);
    reasons.paidOut = setting.paidOut.value_or(reasons.paidOut);
    reasons.safeDrop = setting.safeDrop.value_or(reasons.safeDrop);
    return reasons;
}

}  // namespace

// The printer is dereferenced for this page, so printer() must not return null by the time a sale
// page is built. The settings page, by contrast, is passed the pointer itself.
PosScreen* TerminalPages::salePage(Navigator& navigator, NoticeBar& notices) const {
    TerminalServices& services = m_platform.services;
    const Platform platform = m_platform;
    // Each callback builds a new page when called. The history page also receives the reprints
    // object from its caller by reference, so that object has to live as long as the page uses it.
    PosScreen::Pages pages{
        [platform, &navigator](QString businessId, QString currencySymbol,
                               ReceiptReprints& reprints) -> QWidget* {
            return new SalesHistoryScreen(std::move(businessId), std::move(currencySymbol),
                                          platform.services.pos(), navigator, &reprints);
        },
        [platform, &navigator, &notices]() {
            return TerminalPages(platform).settingsPage(navigator, notices);
        },
        [platform, &navigator, &notices](CloseShiftParams params) {
            return TerminalPages(platform).closeShiftPage(std::move(params), navigator, notices);
        }};
    const Config& config = m_platform.config;
    return new PosScreen({{services.auth(),
                           services.pos(),
                           m_platform.preferences,
                           services.cartStore(),
                           *printer(),
                           services.approvals(),
                           services.audit(),
                           services.journal(),
                           config.scaleLabelRules,
                           {config.unsentAmberAfter, config.unsentRedAfter},
                           cashReasonsOf(config.cashReasons),
                           services.devices().scale()},
                          navigator,
                          notices,
                          std::move(pages)});
}

QWidget* TerminalPages::settingsPage(Navigator& navigator, NoticeBar& notices) const {
    TerminalServices& services = m_platform.services;
    // Stays empty for a cashier who is not an approver, and the settings screen receives it that
    // way. The role is checked once, when the settings page is built, so a later change of role
    // shows only on a newly built page.
    std::function<QWidget*()> auditPage;
    // For a manager only.
    if (services.approvals().isApprover()) {
        const Platform platform = m_platform;
        auditPage = [platform, &navigator]() -> QWidget* {
            // Currency and shift are read when the audit page is opened, not when settings is
            // built, so they reflect the state at that moment. NGN stands if there is no current
            // business or reading it fails.
            QString currency = QStringLiteral("NGN");
            try {
                if (const std::optional<BusinessInfo> business =
                        platform.services.auth().getCurrentBusiness()) {
                    currency = business->currency;
                }
            } catch (const Failure&) {
                // An unreadable business record shows amounts in the default currency.
            }
            return new AuditScreen(platform.services.audit(),
                                   ShiftSession::read(platform.preferences).shiftId,
                                   AppConstants::currencySymbol(currency), navigator);
        };
    }
    return new SettingsScreen({services.auth(), services.versions(), services.pos(),
                               m_platform.preferences, m_platform.config, m_platform.urlOpener,
                               navigator, notices, printer(), services.devices(),
                               std::move(auditPage)});
}

QWidget* TerminalPages::closeShiftPage(CloseShiftParams params, Navigator& navigator,
                                       NoticeBar& notices) const {
    return new CloseShiftScreen(std::move(params), m_platform.services.tills(),
                                m_platform.services.pos(), m_platform.preferences, navigator,
                                notices);
}

// Uses the same cart store as the sale page, which is how the customer's window follows what the
// cashier rings up.
QWidget* TerminalPages::customerPage(QWidget* window) const {
    return new CustomerSurface(m_platform.services.cartStore(), window);
}
