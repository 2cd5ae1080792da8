#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <iostream>
#include <memory>
#include <optional>

#include "app/composition_root.h"
#include "app/idle_heap_trim.h"
#include "app/page_drawn_watch.h"
#include "app/window_host.h"
#include "backoffice/api_service.h"
#include "platform/command_line.h"
#include "platform/config.h"
#include "platform/language_setting.h"
#include "platform/language_setup.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "storage/database_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"
#include "widgets/theme.h"

namespace {

// The folders the terminal writes to; a failure is reported and start-up goes on.
void registerFolders() {
    for (const auto location :
         {QStandardPaths::AppConfigLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            qCWarning(startLog).noquote()
                << QStringLiteral("Folder service failed: cannot create \"") + folder +
                       QStringLiteral("\"");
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

// A start that cannot go on: the console line for the IT person and, since a kiosk till has
// nobody watching a console, a message box for whoever stands at the till, in their language
// once it is known.
int stopStart(const QString& message) {
    qCCritical(startLog).noquote() << message;
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          FailureTranslation::translated(message));
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setOrganizationName(QStringLiteral("Ovanta"));
    QCoreApplication::setApplicationName(QStringLiteral("OvantaDorix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DORIX_VERSION));
    if (const auto exitCode = answerCommandLine(argc, argv)) {
        return *exitCode;
    }
    Logging::install();
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Ovanta Dorix"));

    Config config;
    try {
        config = Config::load(QApplication::arguments());
    } catch (const Failure& failure) {
        return stopStart(failure.message());
    }
    try {
        ApiService::validateConfig(config);
    } catch (const Failure& failure) {
        return stopStart(QStringLiteral("Cannot use the back-office settings: ") +
                         failure.message());
    }

    registerFolders();
    std::optional<PreferencesStore> opened;
    try {
        opened.emplace(PreferencesStore::defaultFilePath());
    } catch (const Failure& failure) {
        // The file may hold the session and the credential cache: stop before anything
        // writes over it, and say which file and why.
        return stopStart(failure.message());
    }
    PreferencesStore& preferences = *opened;
    // Before any window or page exists: they take their texts as they are built.
    LanguageSetup language;
    language.install(LanguageSetting::resolve(LanguageSetup::chosen(config.language, preferences),
                                              QLocale::system()));
    UrlOpener urlOpener;
    if (!AppTheme::loadFonts()) {
        qCWarning(startLog) << "Font service failed: the bundled fonts could not be "
                               "loaded; using the system's sans-serif font";
    }
    QApplication::setFont(AppTheme::lightTheme().font);

    // Built before the windows, so that the pages in them go before the services they use.
    CompositionRoot root({preferences, config, urlOpener, nullptr, QString()});
    // The database holds the sales not yet sent: stop before anything writes to a file this
    // terminal cannot use, and say which file and why.
    if (const std::optional<QString> problem = QCoro::waitFor(root.database().checkOpen())) {
        return stopStart(*problem);
    }
    QCoro::waitFor(root.services().journal().prune());
    WindowHost host(preferences);
    host.start(root.app());
    auto* drawn = new PageDrawnWatch(root.app().navigator());
    new IdleHeapTrim(*drawn);
    return QApplication::exec();
}
