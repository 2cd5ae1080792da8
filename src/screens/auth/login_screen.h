#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <chrono>

#include "services/auth_service.h"

class ConnectivityProbe;
class LabelledTextField;
class Navigator;
class NoticeBar;
class PasswordField;
class ProgressSpinner;
class QFrame;
class QLabel;
class QPushButton;
class UrlOpener;

// The page of route "/login": business e-mail, staff name and password; tells the cashier
// before they type whether the workstation is offline and whether the cached login can
// still be used. Success replaces the page with "/till".
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    struct Services {
        AuthService& auth;
        ConnectivityProbe& connectivity;
        UrlOpener& urlOpener;
        QUrl supportPage;
        Navigator& navigator;
        NoticeBar& notices;
    };
    struct Timings {
        std::chrono::milliseconds loginNotice{5000};
        std::chrono::milliseconds supportNotice{4000};
    };

    explicit LoginScreen(Services services, QWidget* parent = nullptr);
    LoginScreen(Services services, Timings timings, QWidget* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool obscurePassword() const;

private:
    QCoro::Task<> _checkConnectivity();
    void _loadCachedEmail();
    QCoro::Task<> _login();
    void _openExternalLink();

    bool _validate();
    bool _isShown() const;
    void _setLoading(bool loading);
    void _renderStatus();

    Services m_services;
    Timings m_timings;
    bool m_isLoading = false;
    bool m_isOffline = false;
    bool m_hasCache = false;
    bool m_cacheFresh = false;
    int m_cacheAgeDays = -1;

    QFrame* m_statusBox;
    QLabel* m_statusIcon;
    QLabel* m_statusText;
    LabelledTextField* m_email;
    LabelledTextField* m_staffName;
    PasswordField* m_password;
    QPushButton* m_loginButton;
    ProgressSpinner* m_loginSpinner;
};
