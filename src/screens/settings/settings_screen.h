#pragma once

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/config.h"
#include "utils/timestamp.h"

class AppVersionService;
class AuthService;
class DeviceRow;
class DeviceService;
class Navigator;
class NoticeBar;
class PosService;
class PreferencesStore;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ReceiptPrinter;
class SettingsSwitch;
class UrlOpener;

// The terminal's settings page, pushed over the sale screen: where it is connected, the two
// stored switches, the offline data it holds, whether a newer version exists, and support.
// Changes nothing in the sale flow by itself.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    struct Services {
        AuthService& auth;
        AppVersionService& versions;
        PosService& pos;
        PreferencesStore& preferences;
        const Config& config;
        UrlOpener& urlOpener;
        Navigator& navigator;
        NoticeBar& notices;
        // The printer of the sale screen, for the test receipt; null: none in this build.
        ReceiptPrinter* receiptPrinter;
        // The scale and the pole display at the counter, with their states and tests.
        DeviceService& devices;
        // The shift's audit trail, pushed from the "Audit" entry; empty: no entry (the staff
        // member may not read it).
        std::function<QWidget*()> auditPage = {};
    };

    explicit SettingsScreen(Services services, QWidget* parent = nullptr);
    ~SettingsScreen() override;

    // The system the terminal runs on, as shown ("Linux"); the version request sends it in
    // lower case.
    static QString _platformName();
    // The build's own version, from the project's version in CMake.
    static QString _appVersion();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _loadSettings();
    QCoro::Task<> _checkVersion();
    QCoro::Task<> _loadCacheInfo();
    // False when the preferences file could not be written.
    bool _saveSetting(const char* key, bool value);
    void _switchChanged(SettingsSwitch* control, bool& field, const char* key, bool value);
    QCoro::Task<> _testPrint();
    QCoro::Task<> _testScale();
    QCoro::Task<> _testPoleDisplay();
    void _openDownloadPage();
    void _openSupportPage();

    void _renderSwitches();
    void _renderCacheInfo();
    void _renderUpdates();
    void _renderDevices();

    QWidget* _platformCard();
    QWidget* _printingCard();
    QWidget* _displayCard();
    QWidget* _devicesCard();
    QWidget* _offlineDataCard();
    QWidget* _aboutCard();
    QWidget* _auditCard();

    AuthService& m_auth;
    AppVersionService& m_versions;
    PosService& m_pos;
    PreferencesStore& m_preferences;
    Config m_config;
    UrlOpener& m_urlOpener;
    Navigator& m_navigator;
    NoticeBar& m_notices;
    ReceiptPrinter* m_receiptPrinter;
    DeviceService& m_devices;
    std::function<QWidget*()> m_auditPage;

    bool m_dualScreen = false;
    bool m_autoPrint = true;
    bool m_checkingVersion = false;
    std::optional<QString> m_latestVersion;
    bool m_updateAvailable = false;
    std::int64_t m_cachedProductCount = 0;
    std::int64_t m_unsyncedSalesCount = 0;
    std::optional<Timestamp> m_oldestUnsentSale;
    // Version checks still waiting for their answer.
    int m_runningChecks = 0;
    bool m_printing = false;

    SettingsSwitch* m_autoPrintSwitch = nullptr;
    SettingsSwitch* m_dualScreenSwitch = nullptr;
    QPushButton* m_testPrinter = nullptr;
    QLabel* m_cachedProducts = nullptr;
    QLabel* m_unsyncedSales = nullptr;
    // Shown only while a sale waits to be sent.
    QWidget* m_oldestUnsentRow = nullptr;
    QLabel* m_oldestUnsent = nullptr;
    QVBoxLayout* m_updates = nullptr;
    DeviceRow* m_scaleRow = nullptr;
    DeviceRow* m_poleDisplayRow = nullptr;
};
