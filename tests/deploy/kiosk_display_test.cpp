#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "program_run.h"

namespace {

// A display of the test's own (Xvfb picks a free number), so that a window manager started on
// it touches no other test.
class PrivateDisplay {
public:
    explicit PrivateDisplay(QSize size) {
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QDeadlineTimer deadline(10000);
        while (!m_server.canReadLine() && !deadline.hasExpired() &&
               m_server.state() != QProcess::NotRunning) {
            m_server.waitForReadyRead(100);
        }
        const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
        if (!number.isEmpty()) {
            m_name = QLatin1Char(':') + number;
        }
    }
    ~PrivateDisplay() {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    // Empty when the server did not start.
    const QString& name() const { return m_name; }

    QProcessEnvironment environment(const QString& home) const {
        QProcessEnvironment environment = environmentWithoutDisplay(home);
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

private:
    QProcess m_server;
    QString m_name;
};

// A process that runs until the test ends.
class Background {
public:
    Background(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, arguments);
        m_process.waitForStarted();
    }
    ~Background() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

struct XWindow {
    QString id;
    QRect geometry;
};

// The terminal's main window as the X server has it: WM_CLASS "ovanta-dorix", absolute
// position and size.
std::optional<XWindow> terminalWindow(const QProcessEnvironment& environment) {
    const ProgramRun run =
        runProgram(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")},
                   environment);
    static const QRegularExpression line(
        QStringLiteral(
            R"(^\s*(0x[0-9a-f]+) "Ovanta Dorix": \("ovanta-dorix" "OvantaDorix"\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+?(-?\d+)\+?(-?\d+)$)"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(run.out);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return XWindow{match.captured(1), QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                                            match.captured(2).toInt(), match.captured(3).toInt())};
}

bool windowManagerReady(const QProcessEnvironment& environment) {
    return runProgram(QStringLiteral("xprop"),
                      {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                      environment)
        .out.contains(QStringLiteral("window id"));
}

template <typename Condition>
bool waitFor(Condition condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
        QCoreApplication::processEvents();
    }
    return true;
}

struct KioskCase {
    const char* name;
    bool windowManager;
    QSize screen;
};

void PrintTo(const KioskCase& c, std::ostream* os) {
    *os << c.name;
}

class KioskDisplayTest : public ::testing::TestWithParam<KioskCase> {};

// The cashier window covers its whole screen whether or not a window manager acts on the
// full-screen request; the screen sizes differ from the window's natural size and each other.
TEST_P(KioskDisplayTest, CashierWindowCoversTheScreen) {
    const KioskCase& c = GetParam();
    QTemporaryDir home;
    PrivateDisplay display(c.screen);
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    const QProcessEnvironment environment = display.environment(home.path());

    std::unique_ptr<Background> windowManager;
    if (c.windowManager) {
        windowManager =
            std::make_unique<Background>(QStringLiteral("openbox"), QStringList{}, environment);
        ASSERT_TRUE(waitFor([&] { return windowManagerReady(environment); }, 10000))
            << "openbox did not start";
    }
    Background terminal(QStringLiteral(DORIX_TERMINAL_EXECUTABLE),
                        {QStringLiteral("--base-url"), QStringLiteral("http://127.0.0.1:9/api")},
                        environment);

    const QRect screen(QPoint(0, 0), c.screen);
    std::optional<XWindow> window;
    const bool covered = waitFor(
        [&] {
            window = terminalWindow(environment);
            return window && window->geometry == screen;
        },
        15000);
    ASSERT_TRUE(terminal.running());
    ASSERT_TRUE(window) << "no terminal window on " << display.name().toStdString();
    EXPECT_TRUE(covered) << "window at " << window->geometry.x() << "," << window->geometry.y()
                         << " " << window->geometry.width() << "x" << window->geometry.height();

    const QString info =
        runProgram(QStringLiteral("xwininfo"),
                   {QStringLiteral("-children"), QStringLiteral("-id"), window->id}, environment)
            .out;
    // A window manager puts its frame between the root and the window; without one the
    // window is the root's own child.
    static const QRegularExpression rootParent(
        QStringLiteral(R"(Parent window id: \S+ \(the root window\))"));
    EXPECT_EQ(rootParent.match(info).hasMatch(), !c.windowManager) << info.toStdString();
    const QString state =
        runProgram(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window->id}, environment)
            .out;
    EXPECT_TRUE(state.contains(QStringLiteral("Map State: IsViewable"))) << state.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sessions, KioskDisplayTest,
                         ::testing::Values(KioskCase{"NoWindowManager", false, QSize(1024, 600)},
                                           KioskCase{"Openbox", true, QSize(1280, 720)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
