#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <iostream>
#include <memory>
#include <optional>

#include "app/ovanta_dorix_app.h"
#include "app/system_print_service.h"
#include "app/window_host.h"
#include "platform/command_line.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "services/api_service.h"
#include "services/database_service.h"
#include "services/receipt_service.h"
#include "stores/cart_store.h"
#include "utils/failure.h"
#include "utils/theme.h"

namespace {

// The folders the terminal writes to; a failure is reported and start-up goes on.
void registerFolders() {
    for (const auto location :
         {QStandardPaths::AppConfigLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            std::cerr << "[START] Folder service failed: cannot create \"" << folder.toStdString()
                      << "\"\n";
        }
    }
}

// Answered before the user-interface runtime starts, which needs a display.
std::optional<int> answerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const auto answer = CommandLine::answer(arguments, QStringLiteral(DORIX_VERSION));
    if (!answer) {
        return std::nullopt;
    }
    (answer->exitCode == 0 ? std::cout : std::cerr) << answer->text.toStdString() << std::flush;
    return answer->exitCode;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("Ovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("OvantaDorix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DORIX_VERSION));
    if (const auto exitCode = answerCommandLine(argc, argv)) {
        return *exitCode;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Ovanta Dorix"));

    Config config;
    try {
        config = Config::load(QApplication::arguments());
    } catch (const Failure& failure) {
        std::cerr << "[START] " << failure.message().toStdString() << '\n';
        return 2;
    }
    try {
        ApiService::validateConfig(config);
    } catch (const Failure& failure) {
        std::cerr << "[START] Cannot use the back-office settings: "
                  << failure.message().toStdString() << '\n';
        return 2;
    }

    registerFolders();
    std::optional<PreferencesStore> opened;
    try {
        opened.emplace(PreferencesStore::defaultFilePath());
    } catch (const Failure& failure) {
        // The file may hold the session and the credential cache: stop before anything
        // writes over it, and say which file and why.
        std::cerr << "[START] " << failure.message().toStdString() << '\n';
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), failure.message());
        return 2;
    }
    PreferencesStore& preferences = *opened;
    // The database holds the sales not yet sent: stop before anything writes to a file this
    // terminal cannot use, and say which file and why.
    if (const std::optional<QString> problem =
            QCoro::waitFor(DatabaseService::instance().checkOpen())) {
        std::cerr << "[START] " << problem->toStdString() << '\n';
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), *problem);
        return 2;
    }
    UrlOpener urlOpener;
    SystemPrintService printService;
    ReceiptService::setPrintService(&printService);
    HostLookupProbe connectivity(config.baseUrl);
    if (!AppTheme::loadFonts()) {
        std::cerr << "[START] Font service failed: the bundled fonts could not be loaded; "
                     "using the system's sans-serif font\n";
    }
    QApplication::setFont(AppTheme::lightTheme().font);

    WindowHost host(preferences);
    OvantaDorixApp root({preferences, config, urlOpener, CartStore::instance(), &connectivity});
    host.start(root);
    return QApplication::exec();
}
