/*
 * Builds the login page, tells the cashier whether an offline login is possible, and hands the
 * typed names and password to the auth service. After construction a queued call probes the
 * connection, fills in the cached names and places the cursor. The probe's result and the state of
 * the cached login are kept in four members, from which _renderStatus() draws the status box.
 * _login() validates, awaits the service, then moves to the till or shows a notice. Both
 * coroutines can outlast the page, so after each await they check that it still exists and is the
 * current one.
 */
#include "screens/auth/login_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <optional>
#include <utility>

#include "platform/connectivity_probe.h"
#include "platform/url_opener.h"
#include "utils/failure.h"
#include "widgets/app_logo.h"
#include "widgets/glyph.h"
#include "widgets/labelled_text_field.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"
#include "widgets/notice_slot.h"
#include "widgets/password_field.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

namespace {

QWidget* appBar(const QString& title, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* label = new QLabel(title, bar);
    label->setObjectName(QStringLiteral("appBarTitle"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(label);
    return bar;
}

QPushButton* textButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

LoginScreen::LoginScreen(Services services, QWidget* parent)
    : LoginScreen(std::move(services), Timings{}, parent) {}

LoginScreen::LoginScreen(Services services, Timings timings, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_timings(timings),
      m_statusBox(new QFrame()),
      m_statusIcon(Glyph::label(MaterialIcon::info, 20, AppColors::info)),
      m_statusText(new QLabel()),
      m_email(new LabelledTextField(QStringLiteral("email"), tr("Business Email"),
                                    MaterialIcon::business)),
      m_staffName(new LabelledTextField(QStringLiteral("staffName"), tr("Staff Name"),
                                        MaterialIcon::person)),
      m_password(new PasswordField(QStringLiteral("password"), tr("Password"), MaterialIcon::lock)),
      m_loginButton(new QPushButton(tr("Login to POS"))),
      m_loginSpinner(new ProgressSpinner(24, 2, AppColors::onPrimary)) {
    setObjectName(QStringLiteral("page"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("loginContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addSpacing(20);
    column->addWidget(new AppLogo(80, true), 0, Qt::AlignHCenter);
    column->addSpacing(24);

    m_statusBox->setObjectName(QStringLiteral("statusBox"));
    m_statusIcon->setObjectName(QStringLiteral("statusIcon"));
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setWordWrap(true);
    auto* statusRow = new QHBoxLayout(m_statusBox);
    statusRow->setContentsMargins(16, 12, 16, 12);
    statusRow->setSpacing(12);
    statusRow->addWidget(m_statusIcon, 0, Qt::AlignTop);
    statusRow->addWidget(m_statusText, 1);
    column->addWidget(m_statusBox);
    column->addSpacing(24);

    m_email->input()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(m_email);
    column->addSpacing(16);
    column->addWidget(m_staffName);
    column->addSpacing(16);
    column->addWidget(m_password);
    column->addSpacing(24);

    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setFixedHeight(52);
    // The spinner lies inside the button, centred where the caption stands; _setLoading() empties
    // the caption while it turns. The fixed height keeps the button from changing size between the
    // two.
    auto* spinnerLayout = new QHBoxLayout(m_loginButton);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(m_loginSpinner, 0, Qt::AlignCenter);
    m_loginSpinner->setObjectName(QStringLiteral("loginSpinner"));
    m_loginSpinner->hide();
    column->addWidget(m_loginButton);
    column->addSpacing(20);

    auto* helpRow = new QHBoxLayout();
    helpRow->addStretch();
    QPushButton* needHelp = textButton(QStringLiteral("needHelpButton"), tr("Need Help?"), content);
    QPushButton* contactSupport =
        textButton(QStringLiteral("contactSupportButton"), tr("Contact Support"), content);
    helpRow->addWidget(needHelp);
    helpRow->addWidget(contactSupport);
    helpRow->addStretch();
    column->addLayout(helpRow);
    column->addStretch();

    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("loginScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // QScrollArea::setWidget() turns background filling on for its widget, so it has to be turned
    // off after that call, not before. The viewport is cleared too, and the page's own background
    // shows through.
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar(tr("Cashier Login"), this));
    layout->addWidget(scroll, 1);
    layout->addWidget(new NoticeSlot(this));

    // The button and Enter in the password field start the same login. The tasks returned here are
    // dropped, as QCoro runs them on without their handle.
    connect(m_loginButton, &QPushButton::clicked, this, [this] { _login(); });
    connect(m_password->input(), &QLineEdit::returnPressed, this, [this] { _login(); });
    connect(needHelp, &QPushButton::clicked, this, [this] { _openExternalLink(); });
    connect(contactSupport, &QPushButton::clicked, this, [this] { _openExternalLink(); });

    // Draws the online text from the members' initial values, so the box is not blank while the
    // probe runs.
    _renderStatus();
    // Started once the page is on the stack, so that "still shown" holds from the start.
    QTimer::singleShot(0, this, [this] {
        // Returns at the probe's first suspension, so the cached names are filled in without
        // waiting for the network.
        _checkConnectivity();
        _loadCachedEmail();
        // The cursor waits in the first field still to fill: a returning cashier types only
        // the password.
        for (LabelledTextField* field :
             {m_email, m_staffName, static_cast<LabelledTextField*>(m_password)}) {
            // The names were filled in just above, so the empty fields seen here are those the
            // cashier must type. With nothing empty the focus stays where it was.
            if (field->text().isEmpty()) {
                field->input()->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    });
}

bool LoginScreen::obscurePassword() const {
    return m_password->isObscured();
}

bool LoginScreen::_isShown() const {
    // True only while this page is the navigator's current one: a page that still exists but lies
    // under another does not count as shown.
    return m_services.navigator.currentPage() == this;
}

QCoro::Task<> LoginScreen::_checkConnectivity() {
    // The page may be deleted while the probe runs; the pointer then reads null, and the members
    // below are left alone.
    QPointer<LoginScreen> self(this);
    ConnectivityProbe& probe = m_services.connectivity;
    bool online = false;
    try {
        online = co_await probe.isOnline();
    } catch (const std::exception&) {
        // A probe that fails counts as offline, so the cashier is told about the cached login
        // rather than shown an error.
        online = false;
    }
    if (!self || !self->_isShown()) {
        co_return;
    }
    // The cache is asked after the await, so the box describes it as it is when the answer is
    // drawn, not as it was when the probe began.
    const AuthService& auth = m_services.auth;
    const bool hasCache = auth.hasCachedCredentials();
    const bool cacheFresh = auth.isCacheFresh();
    const int cacheAgeDays = auth.cacheAgeInDays();
    m_isOffline = !online;
    m_hasCache = hasCache;
    m_cacheFresh = cacheFresh;
    m_cacheAgeDays = cacheAgeDays;
    _renderStatus();
}

void LoginScreen::_loadCachedEmail() {
    if (!_isShown()) {
        return;
    }
    const std::optional<CachedCredential::LoginNames> names = m_services.auth.cachedLoginNames();
    // Without cached names the fields keep what they hold; with them, both are overwritten.
    if (!names) {
        return;
    }
    m_email->setText(names->businessEmail);
    m_staffName->setText(names->staffName);
}

// Redraws the whole box from the members alone, so it can be called after any change to them. The
// defaults are the online look, and being offline replaces all of them.
void LoginScreen::_renderStatus() {
    QColor tint = AppColors::info;
    QColor textColour = AppColors::textMedium;
    char16_t icon = MaterialIcon::info;
    QString text =
        tr("Enter your business email, your staff name, and password to log in to the POS.");
    if (m_isOffline) {
        tint = m_cacheFresh ? AppColors::amber : AppColors::error;
        textColour = tint;
        icon = m_cacheFresh ? MaterialIcon::wifiOff : MaterialIcon::cloudOff;
        // The missing cache is tested before the expired one, as "expired" with an age in days
        // would make no sense for a login that was never stored.
        if (!m_hasCache) {
            text =
                tr("You are offline. Please connect to the internet to log in for the first time.");
        } else if (!m_cacheFresh) {
            text =
                tr("You are offline. Your cached login expired (%n days old). Please connect to "
                   "the internet to restore access.",
                   nullptr, m_cacheAgeDays);
            // A record that cannot be read is -1 days old, and Qt fills in no negative count.
            text.replace(QStringLiteral("%n"), QString::number(m_cacheAgeDays));
        } else if (m_cacheAgeDays == 0) {
            text =
                tr("You are offline. You can log in with your previous credentials (validated "
                   "today).");
        } else {
            // Translating fills in %n first, then arg() puts the days left into %1: an age of 1
            // gives "1 day(s) ago, expires in 2 day(s)". The 3 is written here and not read from
            // the auth service, so the two have to be kept in step.
            text = tr("You are offline. You can log in with your previous credentials (last "
                      "validated %n day(s) ago, expires in %1 day(s)).",
                      nullptr, m_cacheAgeDays)
                       .arg(3 - m_cacheAgeDays);
        }
    }
    m_statusBox->setProperty("tint", tint.name());
    // The selector names the box itself. A QLabel is a QFrame too, and without the name the icon
    // and the text inside would get the border as well.
    m_statusBox->setStyleSheet(
        QStringLiteral("QFrame#statusBox { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(styleColour(withAlpha(tint, 25)), styleColour(withAlpha(tint, 76))));
    Glyph::show(m_statusIcon, icon, tint);
    m_statusText->setText(text);
    m_statusText->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px; background: transparent;")
            .arg(textColour.name()));
}

// Sets each field's error on every call, empty when the field is fine, so old messages vanish and
// all the faulty fields are marked at once. The result is then read back from those texts.
bool LoginScreen::_validate() {
    const QString email = m_email->text();
    // Emptiness is tested first, so a blank field asks for an email instead of calling it invalid.
    // The text is not trimmed here: a single space gets "Enter a valid email".
    m_email->setErrorText(email.isEmpty()                     ? tr("Enter business email")
                          : !email.contains(QLatin1Char('@')) ? tr("Enter a valid email")
                                                              : QString());
    m_staffName->setErrorText(m_staffName->text().trimmed().isEmpty() ? tr("Enter your staff name")
                                                                      : QString());
    m_password->setErrorText(m_password->text().isEmpty() ? tr("Enter password") : QString());
    return m_email->errorText().isEmpty() && m_staffName->errorText().isEmpty() &&
           m_password->errorText().isEmpty();
}

void LoginScreen::_setLoading(bool loading) {
    m_isLoading = loading;
    m_loginButton->setEnabled(!loading);
    m_loginButton->setText(loading ? QString() : tr("Login to POS"));
    m_loginSpinner->setVisible(loading);
}

QCoro::Task<> LoginScreen::_login() {
    // Enter in the password field comes here without passing through the disabled button, so the
    // flag is what stops a second login during the first.
    if (m_isLoading || !_validate()) {
        co_return;
    }
    _setLoading(true);
    QPointer<LoginScreen> self(this);
    AuthService& auth = m_services.auth;
    // Copied before the await: the fields stay editable while the login runs, and later typing
    // must not alter this try. The password is passed on untrimmed, since spaces may belong to it.
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text();
    const QString staffName = m_staffName->text().trimmed();
    bool succeeded = false;
    QString failureText;
    try {
        succeeded = co_await auth.staffLogin(email, password, staffName);
    } catch (const std::exception& error) {
        failureText = QString::fromUtf8(error.what());
    }
    // A login that ends after the page was left neither navigates nor shows a notice.
    if (!self || !self->_isShown()) {
        co_return;
    }
    if (succeeded) {
        m_services.navigator.replaceWith(Routes::till);
    } else {
        m_services.notices.showNotice(stripExceptionPrefix(failureText), NoticeBar::Kind::error,
                                      m_timings.loginNotice);
    }
    // Checked again because replaceWith() may have taken this page away. After a failed login the
    // page is normally still current, and the button comes back for another try.
    if (self && self->_isShown()) {
        _setLoading(false);
    }
}

// Both help buttons lead here. A notice appears only when the page could not be opened.
void LoginScreen::_openExternalLink() {
    if (!m_services.urlOpener.open(m_services.supportPage)) {
        m_services.notices.showNotice(tr("Could not open support page"), NoticeBar::Kind::error,
                                      m_timings.supportNotice);
    }
}
