/*
 * Checks that NoticeBar turns an English failure message into the language of the installed
 * translator, and leaves other texts alone. The same message is shown before and after the French
 * catalogue is installed, so only the translator can account for the different text.
 */
#include "widgets/notice_bar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>
#include <QWidget>
#include <chrono>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "utils/failure_pattern.h"

namespace {

using namespace std::chrono_literals;

// QT_TRANSLATE_NOOP only marks the pattern for translation and leaves it in English. The reason
// put in for %1 is expected in French later as well, not just the pattern around it.
const FailurePattern kNetworkError(QT_TRANSLATE_NOOP("Failure", "Network error: %1"));

// A screen passes a service's message as it came: in English.
TEST(NoticeBarTest, ShowsAFailureMessageInTheCashiersLanguage) {
    QWidget window;
    window.resize(800, 600);
    auto* notices = new NoticeBar(&window);
    window.show();
    const QString message = kNetworkError.arg(QStringLiteral("The request timed out"));

    notices->showNotice(message, NoticeBar::Kind::error, 4s);
    EXPECT_EQ(notices->text(), message);

    QTranslator french;
    ASSERT_TRUE(french.load(":/fixtures/failure_catalogue_fr.qm"));
    QCoreApplication::installTranslator(&french);
    notices->showNotice(message, NoticeBar::Kind::error, 4s);
    EXPECT_EQ(notices->text(), "Erreur réseau : La requête a expiré");
    // What assistive tools read too.
    const auto* label = notices->findChild<QLabel*>("noticeText");
    // The query takes a non-const object, hence the cast.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))->text(QAccessible::Name),
        "Erreur réseau : La requête a expiré");

    // A text the screen translated itself is not a failure message.
    notices->showNotice(QStringLiteral("Vente mise en attente"), NoticeBar::Kind::success, 4s);
    EXPECT_EQ(notices->text(), "Vente mise en attente");
}

}  // namespace
