/*
 * Shows the logo with an entrance animation and, after a set delay, decides where the cashier goes
 * next. The animation group drives two properties of the page, whose setters pass the values to a
 * graphics effect that paints logo and spinner as one picture. The constructor also starts
 * _checkAuth, a coroutine that runs alongside the animation. After each wait it checks that the
 * page still exists and is the current one, so a page that has been left navigates nowhere.
 */
#include "screens/start/splash_screen.h"

#include <QCoroTimer>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "platform/connectivity_probe.h"
#include "utils/failure.h"
#include "utils/log_categories.h"
#include "widgets/app_logo.h"
#include "widgets/navigator.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

namespace {

QEasingCurve bezier(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The curve starts at (0, 0) and this single segment ends at (1, 1), so an animation finishes
    // exactly on its end value.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

}  // namespace

// Draws the whole group at an opacity and a scale about its centre.
class ScaleFadeEffect : public QGraphicsEffect {
public:
    explicit ScaleFadeEffect(QObject* parent) : QGraphicsEffect(parent) {}

    qreal opacity() const { return m_opacity; }
    qreal scale() const { return m_scale; }
    void setOpacity(qreal opacity) {
        m_opacity = opacity;
        update();
    }
    void setScale(qreal scale) {
        m_scale = scale;
        // The bounding rectangle depends on the scale, so the effect has to announce the change; a
        // new opacity needs just a repaint.
        updateBoundingRect();
        update();
    }

    // Grows the source rectangle about its centre by the scale, taken as at least 1.0, and a
    // further 5 percent. For a width of 200, a scale of 0.8 gives 210 and a scale of 1.1 gives
    // 231.
    QRectF boundingRectFor(const QRectF& rect) const override {
        // Room for the overshoot past 1.0.
        const qreal grow = qMax<qreal>(m_scale, 1.0) * 1.05;
        const QPointF centre = rect.center();
        return QRectF(centre.x() - rect.width() * grow / 2, centre.y() - rect.height() * grow / 2,
                      rect.width() * grow, rect.height() * grow);
    }

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
        if (pixmap.isNull()) {
            return;
        }
        // Measured in logical units, since on a high-density display the pixmap holds more pixels
        // than the area it covers.
        const QRectF area(offset, pixmap.deviceIndependentSize());
        painter->save();
        painter->setOpacity(m_opacity);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Moves the centre to the origin, scales, and moves it back, so the centre stays where it
        // is. With the centre at (100, 50) and a scale of 0.8, the corner (0, 0) lands on (20,
        // 10).
        painter->translate(area.center());
        painter->scale(m_scale, m_scale);
        painter->translate(-area.center());
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    // Opacity and scale begin at the values the entrance animation starts from.
    qreal m_opacity = 0.0;
    qreal m_scale = 0.8;
};

SplashScreen::SplashScreen(AuthService& auth, ConnectivityProbe& connectivity, Navigator& navigator,
                           QWidget* parent)
    : SplashScreen(auth, connectivity, navigator, Timings{}, parent) {}

SplashScreen::SplashScreen(AuthService& auth, ConnectivityProbe& connectivity, Navigator& navigator,
                           Timings timings, QWidget* parent)
    : QWidget(parent),
      m_auth(auth),
      m_connectivity(connectivity),
      m_navigator(navigator),
      m_timings(timings),
      m_effect(nullptr) {
    setObjectName(QStringLiteral("page"));
    setAttribute(Qt::WA_StyledBackground);

    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("splashContent"));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppLogo(120, true), 0, Qt::AlignHCenter);
    column->addSpacing(48);
    auto* spinner = new ProgressSpinner(40, 3, AppColors::primary);
    spinner->setObjectName(QStringLiteral("splashSpinner"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    // Must exist before the entrance starts, because the animated properties read and write
    // through m_effect. The group widget takes ownership of it in setGraphicsEffect.
    m_effect = new ScaleFadeEffect(group);
    group->setGraphicsEffect(m_effect);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 0, Qt::AlignCenter);

    const auto animate = [this](const QByteArray& property, qreal from, qreal to,
                                const QEasingCurve& curve) {
        // Passing the group as the parent also adds the animation to it, so both run in parallel
        // from one start call.
        auto* animation = new QPropertyAnimation(this, property, &m_entrance);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setDuration(static_cast<int>(m_timings.animation.count()));
        animation->setEasingCurve(curve);
    };
    animate("contentOpacity", 0.0, 1.0, fadeCurve());
    animate("contentScale", 0.8, 1.0, scaleCurve());
    m_entrance.start();
    // Runs up to its first wait and then returns here, so the constructor does not block on the
    // decision.
    _checkAuth();
}

QEasingCurve SplashScreen::fadeCurve() {
    return bezier(0.42, 0.0, 1.0, 1.0);
}

QEasingCurve SplashScreen::scaleCurve() {
    return bezier(0.175, 0.885, 0.32, 1.275);
}

qreal SplashScreen::contentOpacity() const {
    return m_effect->opacity();
}

void SplashScreen::setContentOpacity(qreal opacity) {
    m_effect->setOpacity(opacity);
}

qreal SplashScreen::contentScale() const {
    return m_effect->scale();
}

void SplashScreen::setContentScale(qreal scale) {
    m_effect->setScale(scale);
}

bool SplashScreen::isAnimating() const {
    return m_entrance.state() == QAbstractAnimation::Running;
}

bool SplashScreen::_isShown() const {
    return m_navigator.currentPage() == this;
}

QCoro::Task<bool> SplashScreen::_checkInternet() {
    ConnectivityProbe& probe = m_connectivity;
    try {
        // Awaited inside the try block, so an exception from the probe is caught here and counts
        // as being offline.
        co_return co_await probe.isOnline();
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<> SplashScreen::_checkAuth() {
    QPointer<SplashScreen> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    co_await QCoro::sleepFor(m_timings.decisionDelay);
    if (!shown()) {
        co_return;
    }

    bool loggedIn = false;
    bool expired = false;
    try {
        // A stored session that cannot be read counts as no session; nothing is deleted.
        loggedIn = m_auth.isLoggedIn() && m_auth.getCurrentBusiness() && m_auth.getCurrentStaff();
        expired = loggedIn && m_auth.isSessionExpired();
    } catch (const Failure&) {
        // Needed when the expiry check is what failed, because loggedIn is already true by then.
        loggedIn = false;
    }
    if (!loggedIn) {
        m_navigator.replaceWith(Routes::login);
        co_return;
    }
    if (!expired) {
        m_navigator.replaceWith(Routes::till);
        co_return;
    }

    AuthService& auth = m_auth;
    Navigator& navigator = m_navigator;
    const bool online = co_await _checkInternet();
    if (!shown()) {
        co_return;
    }
    // Offline with a fresh cache, the expired session stays stored. Online, or with a stale cache,
    // it is removed; the cache is not asked about when online.
    if (online || !auth.isCacheFresh()) {
        try {
            auth.logout();
        } catch (const Failure& failure) {
            // Nobody awaits this decision: a failure must not leave the cashier here. The
            // next login replaces what could not be removed.
            qCWarning(startLog).noquote().nospace()
                << "Could not remove the expired session: " << failure.message();
        }
    }
    // An expired session leads to the login page in each case, whether it was removed or kept.
    navigator.replaceWith(Routes::login);
}
