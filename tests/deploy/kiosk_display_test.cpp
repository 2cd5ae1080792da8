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

#include "private_display.h"
#include "program_run.h"

namespace {

struct XWindow {
    // Kept as the hexadecimal text xwininfo printed, because it is handed back to xwininfo as an
    // argument.
    QString id;
    QRect geometry;
};

// The terminal's main window as the X server has it: WM_CLASS "ovanta-dorix", absolute
// position and size.
std::optional<XWindow> terminalWindow(const QProcessEnvironment& environment) {
    const ProgramRun run =
        runProgram(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")},
                   environment);
    // The groups are the id, width, height and absolute x and y; the offsets right after the size
    // are relative to the parent and are skipped. A line ending in "1024x600+0+0  +0+0" gives the
    // rectangle at 0,0 of 1024 by 600. Static, so repeated polls compile it once.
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
    // A window manager that follows the EWMH standard sets this property on the root window. Until
    // then xprop prints no window id, so the answer is false.
    return runProgram(QStringLiteral("xprop"),
                      {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                      environment)
        .out.contains(QStringLiteral("window id"));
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
        ASSERT_TRUE(pollUntil([&] { return windowManagerReady(environment); }, 10000))
            << "openbox did not start";
    }
    Background terminal(QStringLiteral(DORIX_TERMINAL_EXECUTABLE),
                        {QStringLiteral("--base-url"), QStringLiteral("http://127.0.0.1:9/api")},
                        environment);

    const QRect screen(QPoint(0, 0), c.screen);
    std::optional<XWindow> window;
    QString state;
    // The terminal sizes its window before it maps it, and a window manager maps it only once
    // framed: on a loaded machine the size is there a while before the window shows.
    pollUntil(
        [&] {
            window = terminalWindow(environment);
            if (!window || window->geometry != screen) {
                return false;
            }
            state = runProgram(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window->id},
                               environment)
                        .out;
            return state.contains(QStringLiteral("Map State: IsViewable"));
        },
        15000);
    ASSERT_TRUE(terminal.running());
    ASSERT_TRUE(window) << "no terminal window on " << display.name().toStdString();
    EXPECT_EQ(window->geometry, screen)
        << "window at " << window->geometry.x() << "," << window->geometry.y() << " "
        << window->geometry.width() << "x" << window->geometry.height();

    const QString info =
        runProgram(QStringLiteral("xwininfo"),
                   {QStringLiteral("-children"), QStringLiteral("-id"), window->id}, environment)
            .out;
    // A window manager puts its frame between the root and the window; without one the
    // window is the root's own child.
    static const QRegularExpression rootParent(
        QStringLiteral(R"(Parent window id: \S+ \(the root window\))"));
    EXPECT_EQ(rootParent.match(info).hasMatch(), !c.windowManager) << info.toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("Map State: IsViewable"))) << state.toStdString();
}

// Each screen size belongs to one session kind, so a fixed window size could not pass both cases.
INSTANTIATE_TEST_SUITE_P(Sessions, KioskDisplayTest,
                         ::testing::Values(KioskCase{"NoWindowManager", false, QSize(1024, 600)},
                                           KioskCase{"Openbox", true, QSize(1280, 720)}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
