#include "screens/settings/settings_screen.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <chrono>
#include <exception>
#include <utility>

#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "printing/receipt_printer.h"
#include "sale/shift_session.h"
#include "sale/weighing_session.h"
#include "screens/settings/device_row.h"
#include "screens/settings/language_row.h"
#include "screens/settings/settings_switch.h"
#include "services/app_version_service.h"
#include "services/auth_service.h"
#include "services/device_service.h"
#include "services/pos_service.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"
#include "widgets/glyph.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"
#include "widgets/notice_slot.h"
#include "widgets/page_parts.h"
#include "widgets/page_title_bar.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

using namespace std::chrono_literals;

namespace {

// A Material icon drawn into a picture, so that a button shows it beside its own text.
QIcon glyphIcon(char16_t glyph, const QColor& colour, int pixelSize) {
    return QIcon(Glyph::picture(glyph, pixelSize, colour, pixelSize, qGuiApp->devicePixelRatio()));
}

enum class ButtonStyle { text, outlined, filled };

QPushButton* button(ButtonStyle style, char16_t glyph, const QString& text, const QString& name) {
    auto* control = new QPushButton(text);
    control->setObjectName(name);
    control->setAccessibleName(text);
    control->setCursor(Qt::PointingHandCursor);
    QColor ink = AppColors::primary;
    switch (style) {
        case ButtonStyle::text:
            control->setProperty("flat", true);
            break;
        case ButtonStyle::outlined:
            control->setStyleSheet(
                QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px "
                               "solid %1; padding: 10px 18px; font-size: 14px; }"
                               "QPushButton:hover { background: %2; }")
                    .arg(styleColour(AppColors::primary), styleColour(AppColors::primaryWash)));
            break;
        case ButtonStyle::filled:
            ink = AppColors::onPrimary;
            control->setStyleSheet(
                QStringLiteral("QPushButton { padding: 10px 18px; font-size: 14px; }"));
            break;
    }
    control->setIcon(glyphIcon(glyph, ink, 18));
    control->setIconSize(QSize(18, 18));
    return control;
}

QFrame* card(QVBoxLayout* content) {
    auto* frame = new QFrame;
    frame->setProperty("card", true);
    // Overrides any margins and spacing the caller gave the layout. setLayout() then makes the
    // frame the owner of the layout and the parent of the widgets in it.
    content->setContentsMargins(16, 12, 16, 12);
    content->setSpacing(4);
    frame->setLayout(content);
    return frame;
}

QWidget* section(const QString& caption, QWidget* content, const QString& name) {
    auto* block = new QWidget;
    block->setObjectName(name);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(
        wrappedLabel(caption, 14, 600, AppColors::textMedium, QStringLiteral("sectionCaption")));
    column->addWidget(content);
    return block;
}

// A label at the left in grey and a value at the right in semi-bold.
QWidget* infoRow(const QString& label, const QString& value, QLabel** valueLabel = nullptr) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("infoRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(16);
    QLabel* name = wrappedLabel(label, 14, 400, AppColors::textMedium, QStringLiteral("infoLabel"));
    name->setWordWrap(false);
    QLabel* shown =
        wrappedLabel(value, 14, 600, AppColors::textStrong, QStringLiteral("infoValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(name);
    line->addWidget(shown, 1);
    if (valueLabel) {
        *valueLabel = shown;
    }
    return row;
}

// A whole-width row button with a title and a subtitle; `trailing` sits at the right.
QPushButton* listRow(const QString& title, const QString& subtitle, const QString& name,
                     QWidget* leading, QWidget* trailing) {
    auto* row = new QPushButton;
    row->setObjectName(name);
    row->setAccessibleName(title);
    row->setAccessibleDescription(subtitle);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: transparent; border: none; border-radius: 8px; padding: 0; "
            "text-align: left; } QPushButton:hover { background: %1; }"
            "QPushButton:focus { background: %2; }")
            .arg(styleColour(AppColors::background), styleColour(AppColors::primaryWash)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(14);
    if (leading) {
        line->addWidget(leading);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(wrappedLabel(title, 15, 500, AppColors::textStrong, name + "Title"));
    texts->addWidget(wrappedLabel(subtitle, 13, 400, AppColors::textMedium, name + "Subtitle"));
    line->addLayout(texts, 1);
    line->addWidget(trailing);
    for (QLabel* label : row->findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    row->setMinimumHeight(line->sizeHint().height());
    return row;
}

}  // namespace

SettingsScreen::SettingsScreen(Services services, QWidget* parent)
    : QWidget(parent),
      m_auth(services.auth),
      m_versions(services.versions),
      m_pos(services.pos),
      m_preferences(services.preferences),
      m_config(services.config),
      m_urlOpener(services.urlOpener),
      m_navigator(services.navigator),
      m_notices(services.notices),
      m_receiptPrinter(services.receiptPrinter),
      m_devices(services.devices),
      m_auditPage(std::move(services.auditPage)) {
    setObjectName(QStringLiteral("settingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new PageTitleBar(tr("Settings"));
    connect(bar, &PageTitleBar::backRequested, this, [this] { m_navigator.pop(); });
    outer->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("page"));
    auto* rows = new QHBoxLayout(canvas);
    rows->setContentsMargins(24, 24, 24, 24);
    auto* holder = new QWidget;
    holder->setMaximumWidth(500);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(24);
    rows->addStretch(1);
    rows->addWidget(holder, 1000, Qt::AlignTop);
    rows->addStretch(1);
    scroll->setWidget(canvas);
    outer->addWidget(scroll, 1);
    outer->addWidget(new NoticeSlot);

    // The state part of the updates card is redrawn; "Check again" stays, and keeps its focus.
    auto* updates = new QVBoxLayout;
    m_updates = new QVBoxLayout;
    m_updates->setSpacing(4);
    updates->addLayout(m_updates);
    QPushButton* again = button(ButtonStyle::text, MaterialIcon::refresh, tr("Check again"),
                                QStringLiteral("checkAgainButton"));
    connect(again, &QPushButton::clicked, this, [this] { _checkVersion(); });
    updates->addWidget(again, 0, Qt::AlignLeft);
    column->addWidget(section(tr("Platform"), _platformCard(), QStringLiteral("platformSection")));
    column->addWidget(
        section(tr("Receipt Printing"), _printingCard(), QStringLiteral("printingSection")));
    column->addWidget(
        section(tr("Customer Display"), _displayCard(), QStringLiteral("displaySection")));
    column->addWidget(
        section(tr("Devices at the Counter"), _devicesCard(), QStringLiteral("devicesSection")));
    column->addWidget(
        section(tr("Offline Data"), _offlineDataCard(), QStringLiteral("offlineDataSection")));
    if (m_auditPage) {
        column->addWidget(section(tr("Audit"), _auditCard(), QStringLiteral("auditSection")));
    }
    QFrame* updatesCard = card(updates);
    updatesCard->setObjectName(QStringLiteral("updatesCard"));
    column->addWidget(section(tr("Updates"), updatesCard, QStringLiteral("updatesSection")));
    column->addWidget(section(tr("About"), _aboutCard(), QStringLiteral("aboutSection")));

    _loadSettings();
    _renderUpdates();
    _checkVersion();
    _loadCacheInfo();
}

SettingsScreen::~SettingsScreen() = default;

// Shown on the platform card and also sent, in lower case, with the version check: "Windows" is
// asked for as "windows".
QString SettingsScreen::_platformName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::kernelType();
#endif
}

QString SettingsScreen::_appVersion() {
    // The version is a macro set by the build and must be a string literal, because QStringLiteral
    // accepts nothing else.
    return QStringLiteral(DORIX_APP_VERSION);
}

void SettingsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Back)) {
        // Returns at once and does not use the screen again, since leaving the page may end its
        // life.
        m_navigator.pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* SettingsScreen::_platformCard() {
    auto* rows = new QVBoxLayout;
    rows->addWidget(infoRow(tr("Platform"), _platformName()));
    rows->addWidget(infoRow(tr("App Version"), _appVersion()));
    rows->addWidget(infoRow(tr("API"), m_config.baseUrl));
    rows->addWidget(new LanguageRow(m_preferences, m_config.language, m_notices));
    return card(rows);
}

QWidget* SettingsScreen::_printingCard() {
    auto* rows = new QVBoxLayout;
    m_autoPrintSwitch = new SettingsSwitch;
    m_autoPrintSwitch->setObjectName(QStringLiteral("autoPrintSwitch"));
    m_autoPrintSwitch->setAccessibleName(tr("Auto-print after sale"));
    QPushButton* autoPrint = listRow(tr("Auto-print after sale"),
                                     tr("Automatically show print dialog after each checkout"),
                                     QStringLiteral("autoPrintRow"), nullptr, m_autoPrintSwitch);
    autoPrint->setFocusPolicy(Qt::NoFocus);
    connect(autoPrint, &QPushButton::clicked, m_autoPrintSwitch, &QAbstractButton::click);
    connect(m_autoPrintSwitch, &QAbstractButton::clicked, this, [this](bool on) {
        _switchChanged(m_autoPrintSwitch, m_autoPrint, PreferenceKeys::autoPrint, on);
    });
    rows->addWidget(autoPrint);

    QLabel* printer = Glyph::label(MaterialIcon::print, 24, AppColors::primary);
    QLabel* arrow = Glyph::label(MaterialIcon::chevronRight, 24, AppColors::textFaint);
    m_testPrinter = listRow(tr("Test Printer"), tr("Send a test receipt to your default printer"),
                            QStringLiteral("testPrinterRow"), printer, arrow);
    connect(m_testPrinter, &QPushButton::clicked, this, [this] { _testPrint(); });
    rows->addWidget(m_testPrinter);
    return card(rows);
}

QWidget* SettingsScreen::_displayCard() {
    auto* rows = new QVBoxLayout;
    m_dualScreenSwitch = new SettingsSwitch;
    m_dualScreenSwitch->setObjectName(QStringLiteral("dualScreenSwitch"));
    m_dualScreenSwitch->setAccessibleName(tr("Dual-screen customer display"));
    QPushButton* dualScreen = listRow(tr("Dual-screen customer display"),
                                      tr("Show cart mirror on second monitor for customer"),
                                      QStringLiteral("dualScreenRow"), nullptr, m_dualScreenSwitch);
    dualScreen->setFocusPolicy(Qt::NoFocus);
    connect(dualScreen, &QPushButton::clicked, m_dualScreenSwitch, &QAbstractButton::click);
    connect(m_dualScreenSwitch, &QAbstractButton::clicked, this, [this](bool on) {
        _switchChanged(m_dualScreenSwitch, m_dualScreen, PreferenceKeys::dualScreen, on);
    });
    rows->addWidget(dualScreen);
    return card(rows);
}

QWidget* SettingsScreen::_devicesCard() {
    auto* rows = new QVBoxLayout;
    m_scaleRow = new DeviceRow(tr("Checkout scale"), QStringLiteral("scale"));
    m_poleDisplayRow = new DeviceRow(tr("Pole display"), QStringLiteral("poleDisplay"));
    connect(m_scaleRow, &DeviceRow::testRequested, this, [this] { _testScale(); });
    connect(m_poleDisplayRow, &DeviceRow::testRequested, this, [this] { _testPoleDisplay(); });
    connect(&m_devices, &DeviceService::statusChanged, this, &SettingsScreen::_renderDevices);
    rows->addWidget(m_scaleRow);
    rows->addWidget(m_poleDisplayRow);
    _renderDevices();
    return card(rows);
}

void SettingsScreen::_renderDevices() {
    m_scaleRow->redraw(m_devices.scaleStatus());
    m_poleDisplayRow->redraw(m_devices.poleDisplayStatus());
}

QWidget* SettingsScreen::_offlineDataCard() {
    auto* rows = new QVBoxLayout;
    rows->addWidget(infoRow(tr("Cached Products"), QString(), &m_cachedProducts));
    rows->addWidget(infoRow(tr("Unsynced Sales"), QString(), &m_unsyncedSales));
    m_oldestUnsentRow = infoRow(tr("Oldest Unsent Sale"), QString(), &m_oldestUnsent);
    m_oldestUnsentRow->setVisible(false);
    rows->addWidget(m_oldestUnsentRow);
    rows->addSpacing(8);
    rows->addWidget(wrappedLabel(
        tr("Products are cached automatically when you browse or scan them. Use \"Refresh "
           "Product Catalog\" from the POS menu to download all products for full offline use."),
        12, 400, AppColors::textMedium, QStringLiteral("offlineDataNote")));
    _renderCacheInfo();
    return card(rows);
}

QWidget* SettingsScreen::_auditCard() {
    auto* rows = new QVBoxLayout;
    QLabel* icon = Glyph::label(MaterialIcon::receiptLong, 24, AppColors::primary);
    QLabel* arrow = Glyph::label(MaterialIcon::chevronRight, 24, AppColors::textFaint);
    QPushButton* audit = listRow(tr("Audit"), tr("Corrections and approvals of this shift"),
                                 QStringLiteral("auditRow"), icon, arrow);
    connect(audit, &QPushButton::clicked, this, [this] { m_navigator.push(m_auditPage()); });
    rows->addWidget(audit);
    return card(rows);
}

QWidget* SettingsScreen::_aboutCard() {
    auto* rows = new QVBoxLayout;
    rows->addWidget(wrappedLabel(QStringLiteral("Ovanta Dorix"), 16, 700, AppColors::textStrong,
                                 QStringLiteral("productName")));
    rows->addWidget(wrappedLabel(tr("Supermarket POS Made Simple"), 13, 400, AppColors::textMedium,
                                 QStringLiteral("tagline")));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    QPushButton* help = button(ButtonStyle::text, MaterialIcon::help, tr("Help Center"),
                               QStringLiteral("helpCenterButton"));
    QPushButton* support = button(ButtonStyle::text, MaterialIcon::supportAgent,
                                  tr("Contact Support"), QStringLiteral("contactSupportButton"));
    connect(help, &QPushButton::clicked, this, [this] { _openSupportPage(); });
    connect(support, &QPushButton::clicked, this, [this] { _openSupportPage(); });
    buttons->addWidget(help);
    buttons->addWidget(support);
    buttons->addStretch();
    rows->addSpacing(8);
    rows->addLayout(buttons);
    return card(rows);
}

void SettingsScreen::_loadSettings() {
    // A terminal where nothing has been stored yet starts with the customer display off and
    // printing after a sale on.
    m_dualScreen = m_preferences.getBool(PreferenceKeys::dualScreen).value_or(false);
    m_autoPrint = m_preferences.getBool(PreferenceKeys::autoPrint).value_or(true);
    _renderSwitches();
}

bool SettingsScreen::_saveSetting(const char* key, bool value) {
    try {
        m_preferences.setBool(QString::fromLatin1(key), value);
        return true;
    } catch (const Failure& failure) {
        qCWarning(settingsLog).noquote().nospace()
            << "Could not store " << key << ": " << failure.message();
        m_notices.showNotice(tr("Could not save the setting: %1")
                                 .arg(FailureTranslation::translated(failure.message())),
                             NoticeBar::Kind::error, 4s);
        return false;
    }
}

// Puts the new value on screen, then stores it, and takes it back if storing fails. The field is a
// reference to the member behind the switch, so _renderSwitches() sees each change. Turning
// auto-print off, for example, sets m_autoPrint to false; if the store refuses, it becomes true
// again and the switch moves back.
void SettingsScreen::_switchChanged(SettingsSwitch* control, bool& field, const char* key,
                                    bool value) {
    field = value;
    _renderSwitches();
    if (!_saveSetting(key, value)) {
        // The switch shows what is stored, not what was asked for.
        field = !value;
        _renderSwitches();
    }
    // After a click on the row, which takes no focus itself, the keyboard continues from the
    // switch.
    control->setFocus();
}

void SettingsScreen::_renderSwitches() {
    m_autoPrintSwitch->setChecked(m_autoPrint);
    m_dualScreenSwitch->setChecked(m_dualScreen);
}

QCoro::Task<> SettingsScreen::_checkVersion() {
    QPointer<SettingsScreen> self(this);
    ++m_runningChecks;
    m_checkingVersion = true;
    _renderUpdates();

    std::optional<AppRelease> release;
    try {
        release = co_await m_versions.checkVersion(_platformName().toLower());
    } catch (const std::exception& failure) {
        qCWarning(settingsLog).noquote().nospace() << "Version check failed: " << failure.what();
    }
    if (!self) {
        co_return;
    }
    if (release) {
        m_latestVersion = release->version;
        m_updateAvailable = release->updateAvailable;
    }
    --m_runningChecks;
    m_checkingVersion = m_runningChecks > 0;
    _renderUpdates();
}

QCoro::Task<> SettingsScreen::_loadCacheInfo() {
    QPointer<SettingsScreen> self(this);
    PosService& pos = m_pos;
    std::optional<BusinessInfo> business;
    try {
        business = m_auth.getCurrentBusiness();
    } catch (const Failure& failure) {
        qCWarning(settingsLog).noquote().nospace()
            << "Stored business unreadable: " << failure.message();
    }
    if (business) {
        try {
            const std::int64_t count = co_await pos.cachedProductCount(business->id);
            if (!self) {
                co_return;
            }
            m_cachedProductCount = count;
            _renderCacheInfo();
        } catch (const std::exception& failure) {
            qCWarning(settingsLog).noquote().nospace()
                << "Cached products not counted: " << failure.what();
        }
        if (!self) {
            co_return;
        }
    }
    try {
        const std::int64_t count = co_await pos.getUnsyncedCount();
        const std::optional<Timestamp> oldest = co_await pos.oldestUnsyncedSaleTime();
        if (!self) {
            co_return;
        }
        m_unsyncedSalesCount = count;
        m_oldestUnsentSale = oldest;
        _renderCacheInfo();
    } catch (const std::exception& failure) {
        qCWarning(settingsLog).noquote().nospace()
            << "Queued sales not counted: " << failure.what();
    }
}

void SettingsScreen::_renderCacheInfo() {
    m_cachedProducts->setText(tr("%n items", nullptr, static_cast<int>(m_cachedProductCount)));
    m_unsyncedSales->setText(tr("%n sales", nullptr, static_cast<int>(m_unsyncedSalesCount)));
    m_oldestUnsentRow->setVisible(m_oldestUnsentSale.has_value());
    if (m_oldestUnsentSale) {
        m_oldestUnsent->setText(m_oldestUnsentSale->toLocal().toQDateTime().toString(
            QStringLiteral("yyyy-MM-dd HH:mm")));
    }
}

void SettingsScreen::_renderUpdates() {
    PageParts::clearLayout(m_updates);
    if (m_checkingVersion) {
        auto* spinner = new ProgressSpinner(28, 3, AppColors::primary);
        spinner->setObjectName(QStringLiteral("versionSpinner"));
        spinner->setAccessibleName(tr("Checking for updates"));
        m_updates->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (!m_latestVersion) {
        m_updates->addWidget(wrappedLabel(tr("Unable to check for updates right now."), 14, 400,
                                          AppColors::textStrong,
                                          QStringLiteral("updatesUnavailable")));
        QPushButton* visit =
            button(ButtonStyle::outlined, MaterialIcon::openInNew, tr("Visit Download Page"),
                   QStringLiteral("visitDownloadPageButton"));
        connect(visit, &QPushButton::clicked, this, [this] { _openDownloadPage(); });
        m_updates->addSpacing(4);
        m_updates->addWidget(visit, 0, Qt::AlignLeft);
    } else {
        m_updates->addWidget(infoRow(tr("Latest version"), *m_latestVersion));
        if (m_updateAvailable) {
            auto* line = new QHBoxLayout;
            line->setSpacing(10);
            line->addWidget(Glyph::label(MaterialIcon::update, 22, AppColors::success));
            line->addWidget(wrappedLabel(tr("Update available!"), 14, 600, AppColors::success,
                                         QStringLiteral("updateAvailableText")),
                            1);
            auto* box = new QFrame;
            box->setObjectName(QStringLiteral("updateAvailableBox"));
            box->setStyleSheet(
                QStringLiteral("QFrame#updateAvailableBox { background: %1; border-radius: 8px; }")
                    .arg(styleColour(withAlpha(AppColors::success, 26))));
            line->setContentsMargins(12, 10, 12, 10);
            box->setLayout(line);
            m_updates->addSpacing(4);
            m_updates->addWidget(box);
            QPushButton* download =
                button(ButtonStyle::filled, MaterialIcon::download, tr("Download Update"),
                       QStringLiteral("downloadUpdateButton"));
            connect(download, &QPushButton::clicked, this, [this] { _openDownloadPage(); });
            m_updates->addSpacing(4);
            m_updates->addWidget(download, 0, Qt::AlignLeft);
        } else {
            m_updates->addWidget(wrappedLabel(tr("You are on the latest version."), 13, 400,
                                              AppColors::textMedium,
                                              QStringLiteral("upToDateText")));
        }
    }
}

QCoro::Task<> SettingsScreen::_testPrint() {
    if (m_printing) {
        co_return;
    }
    QPointer<SettingsScreen> self(this);
    NoticeBar& notices = m_notices;
    if (m_receiptPrinter == nullptr) {
        notices.showNotice(
            tr("Print test not available in this build. Use a sale to test printing."),
            NoticeBar::Kind::error, 4s);
        co_return;
    }
    std::optional<BusinessInfo> business;
    std::optional<QString> cashier;
    try {
        business = m_auth.getCurrentBusiness();
        if (const std::optional<StaffInfo> staff = m_auth.getCurrentStaff()) {
            cashier = staff->fullName;
        }
    } catch (const Failure& failure) {
        qCWarning(settingsLog).noquote().nospace()
            << "Stored session unreadable: " << failure.message();
    }
    // Why nothing was printed, in the print system's own words where it gave any.
    std::optional<QString> problem;
    if (!business) {
        problem = QString::fromLatin1(
            QT_TRANSLATE_NOOP("Failure", "no business is signed in on this terminal"));
    } else {
        m_printing = true;
        m_testPrinter->setEnabled(false);
        // One sample line, with the sums the receipt prints for it.
        Sale sample;
        CartItem line;
        line.product.id = QStringLiteral("test");
        line.product.name = tr("Test item");
        line.product.sellingPrice = 100.0;
        sample.items.push_back(line);
        sample.cashierName = cashier.value_or(QString());
        sample.paymentMethod = QStringLiteral("cash");
        sample.receiptNumber = QStringLiteral("TEST");
        sample.tillName = ShiftSession::read(m_preferences).tillName;
        sample.amountPaid = 100.0;
        sample.subtotal = 100.0;
        sample.total = 100.0;
        // The printer outlives the page: the print runs on when it goes meanwhile.
        ReceiptPrinter* printer = m_receiptPrinter;
        try {
            QCoro::Task<> job = printer->printSale(*business, std::move(sample));
            co_await std::move(job);
        } catch (const Failure& failure) {
            problem = failure.message();
        } catch (const std::exception& failure) {
            problem = QString::fromUtf8(failure.what());
        }
    }
    if (problem) {
        qCWarning(settingsLog).noquote().nospace() << "Test receipt not printed: " << *problem;
        notices.showNotice(
            tr("Test receipt not printed: %1").arg(FailureTranslation::translated(*problem)),
            NoticeBar::Kind::error, 4s);
    }
    if (!self) {
        co_return;
    }
    m_printing = false;
    m_testPrinter->setEnabled(true);
}

QCoro::Task<> SettingsScreen::_testScale() {
    QPointer<SettingsScreen> self(this);
    NoticeBar& notices = m_notices;
    m_scaleRow->setTesting(true);
    const std::optional<ScaleReading> reading = co_await m_devices.testScale();
    if (reading) {
        notices.showNotice(tr("Scale answers: %1").arg(WeighingSession::readingText(*reading)),
                           NoticeBar::Kind::success, 4s);
    } else {
        notices.showNotice(tr("Scale not responding"), NoticeBar::Kind::error, 4s);
    }
    if (self) {
        m_scaleRow->setTesting(false);
    }
}

QCoro::Task<> SettingsScreen::_testPoleDisplay() {
    QPointer<SettingsScreen> self(this);
    NoticeBar& notices = m_notices;
    m_poleDisplayRow->setTesting(true);
    if (co_await m_devices.testPoleDisplay()) {
        notices.showNotice(tr("The pole display shows its test lines"), NoticeBar::Kind::success,
                           4s);
    } else {
        notices.showNotice(tr("Pole display not responding"), NoticeBar::Kind::error, 4s);
    }
    if (self) {
        m_poleDisplayRow->setTesting(false);
    }
}

void SettingsScreen::_openDownloadPage() {
    if (!m_urlOpener.open(QUrl(m_config.downloadPageUrl))) {
        qCWarning(settingsLog).noquote().nospace() << "Could not open the download page";
    }
}

void SettingsScreen::_openSupportPage() {
    if (!m_urlOpener.open(QUrl(m_config.supportPageUrl))) {
        qCWarning(settingsLog).noquote().nospace() << "Could not open the support page";
    }
}
