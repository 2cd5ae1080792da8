#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "private_display.h"
#include "program_run.h"

namespace {

// A config file the terminal cannot use stops the start. On a kiosk till nobody reads the
// console, so the same words come up on the screen, in a message box that waits to be read.
TEST(StartFailureDisplay, AnUnusableConfigFileIsShownOnTheScreenAsWellAsTheConsole) {
    QTemporaryDir home;
    const QString configFile = home.filePath(QStringLiteral("config.json"));
    QFile config(configFile);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"baseUrl": "http://127.0.0.1:9/api", "screenSaverMinutes": 3})");
    config.close();
    PrivateDisplay display(QSize(1024, 600));
    ASSERT_FALSE(display.name().isEmpty()) << "Xvfb did not start";
    const QProcessEnvironment environment = display.environment(home.path());

    QProcess terminal;
    terminal.setProcessEnvironment(environment);
    terminal.start(QStringLiteral(DORIX_TERMINAL_EXECUTABLE),
                   {QStringLiteral("--config"), configFile});
    ASSERT_TRUE(terminal.waitForStarted());
    static const QRegularExpression messageBox(
        QStringLiteral(R"(^\s*0x[0-9a-f]+ "Ovanta Dorix": \("ovanta-dorix" "OvantaDorix"\))"),
        QRegularExpression::MultilineOption);
    const bool shown = pollUntil(
        [&] {
            return messageBox
                .match(runProgram(QStringLiteral("xwininfo"),
                                  {QStringLiteral("-root"), QStringLiteral("-tree")}, environment)
                           .out)
                .hasMatch();
        },
        15000);
    // The box waits for the cashier: the start has not gone on past it.
    EXPECT_EQ(terminal.state(), QProcess::Running);
    terminal.kill();
    terminal.waitForFinished(5000);
    const QString console = QString::fromUtf8(terminal.readAllStandardError());
    EXPECT_TRUE(shown) << "no message box on " << display.name().toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("[START] ")) &&
                console.contains("screenSaverMinutes"))
        << console.toStdString();
}

}  // namespace
