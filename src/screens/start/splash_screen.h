#pragma once

#include <QCoroTask>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QWidget>
#include <chrono>

#include "services/auth_service.h"

class ConnectivityProbe;
class Navigator;

// The start page: the logo fades and grows in while the stored session is judged, then the
// page is replaced with "/till" when the session is still valid and "/login" otherwise.
class SplashScreen : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal contentOpacity READ contentOpacity WRITE setContentOpacity)
    Q_PROPERTY(qreal contentScale READ contentScale WRITE setContentScale)

public:
    struct Timings {
        std::chrono::milliseconds decisionDelay{2000};
        std::chrono::milliseconds animation{1500};
    };

    SplashScreen(AuthService& auth, ConnectivityProbe& connectivity, Navigator& navigator,
                 QWidget* parent = nullptr);
    SplashScreen(AuthService& auth, ConnectivityProbe& connectivity, Navigator& navigator,
                 Timings timings, QWidget* parent = nullptr);

    // Ease-in, the cubic Bézier curve (0.42, 0, 1, 1).
    static QEasingCurve fadeCurve();
    // Ease-out-back, the cubic Bézier curve (0.175, 0.885, 0.32, 1.275): overshoots 1.0.
    static QEasingCurve scaleCurve();

    qreal contentOpacity() const;
    void setContentOpacity(qreal opacity);
    qreal contentScale() const;
    void setContentScale(qreal scale);
    bool isAnimating() const;

private:
    QCoro::Task<> _checkAuth();
    QCoro::Task<bool> _checkInternet();
    bool _isShown() const;

    AuthService& m_auth;
    ConnectivityProbe& m_connectivity;
    Navigator& m_navigator;
    Timings m_timings;
    class ScaleFadeEffect* m_effect;
    QParallelAnimationGroup m_entrance;
};
