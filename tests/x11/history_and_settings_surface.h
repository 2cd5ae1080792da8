#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "app/cashier_surface.h"
#include "backoffice/api_service.h"
#include "backoffice/back_office_status.h"
#include "platform/config.h"
#include "platform/preferences_store.h"
#include "services/app_version_service.h"
#include "services/device_service.h"
#include "services/pos_service.h"
#include "support/database_fixture.h"
#include "support/sandbox_server.h"
#include "support/wait_for.h"
#include "widgets/navigator.h"
#include "widgets/theme.h"

// The real cashier surface, themed and full-size on the X display, with a sandbox back office,
// a fresh preferences file and database, and a stand-in sale screen at the bottom of the stack.
// Checks what the screens draw: fonts that resolve, texts that fit, controls that can be
// named, colours that reach the screen.
class HistoryAndSettingsSurface : public DatabaseFixture {
protected:
    HistoryAndSettingsSurface()
        : m_api(config()),
          m_preferences(QDir(m_preferencesFolder.path()).filePath("preferences.json")) {
        static const bool fontsLoaded = AppTheme::loadFonts();
        EXPECT_TRUE(fontsLoaded);
        auto* pos = new QLabel(QStringLiteral("pos"));
        pos->setObjectName(QStringLiteral("pos"));
        m_surface.navigator().openStartPage(pos);
        m_surface.resize(1366, 768);
        m_surface.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_surface));
    }

    Config config() const {
        Config settings;
        settings.baseUrl = m_sandbox.baseUrl();
        settings.requestTimeout = std::chrono::seconds(10);
        return settings;
    }

    Navigator& navigator() { return m_surface.navigator(); }
    QWidget* surface() { return &m_surface; }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10'000) {
        return ::waitFor(condition, milliseconds);
    }

    // What the X server shows of the surface, after pending paints; saved as NAME.png into
    // $DORIX_SCREENSHOT_DIR when that is set, so that a person can look at it.
    QImage shot(const char* name) {
        // Layout and update requests still queued go first (a layout can queue another);
        // under load the last change may not have reached the X server yet: paint it now.
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::sendPostedEvents();
        }
        m_surface.repaint();
        QGuiApplication::sync();
        const QImage image = m_surface.screen()
                                 ->grabWindow(m_surface.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QString folder = qEnvironmentVariable("DORIX_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
        }
        return image;
    }

    // True when some pixel of the widget's area on the shot is within a small distance of
    // the colour.
    bool showsColour(const QImage& image, const QWidget* widget, const QColor& colour) const {
        return showsColourIn(image, QRect(widget->mapTo(&m_surface, QPoint(0, 0)), widget->size()),
                             colour);
    }

    // The same for an area given in the surface's coordinates.
    static bool showsColourIn(const QImage& image, const QRect& area, const QColor& colour) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) +
                        std::abs(pixel.green() - colour.green()) +
                        std::abs(pixel.blue() - colour.blue()) <
                    24) {
                    return true;
                }
            }
        }
        return false;
    }

    // Every visible icon is drawn in the icon font and every visible label has room for its
    // whole text; every visible button has a name for assistive tools, room
    // for its text, and lies within the window's width.
    void expectDrawnWell(const QWidget* page) const {
        const QRect window = m_surface.rect();
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) {
                continue;
            }
            SCOPED_TRACE(label->text().toStdString());
            if (label->text().size() == 1 && label->text()[0].unicode() >= 0xE000) {
                EXPECT_EQ(QFontInfo(label->font()).family(), "Material Icons");
            }
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                EXPECT_GE(room.height() + 1, label->heightForWidth(label->width()));
            } else {
                EXPECT_GE(room.width() + 1, label->fontMetrics().horizontalAdvance(label->text()));
            }
        }
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) {
                continue;
            }
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->accessibleName().isEmpty());
            // Pages scroll up and down, never sideways.
            const int left = button->mapTo(&m_surface, QPoint(0, 0)).x();
            EXPECT_GE(left, window.left());
            EXPECT_LE(left + button->width(), window.right() + 1);
            if (!button->text().isEmpty()) {
                EXPECT_GE(button->width() + 1, button->sizeHint().width());
            }
        }
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    ApiService m_api;
    BackOfficeStatus m_backOffice{m_api};
    PosService m_pos{m_api, db(), m_backOffice, config()};
    AppVersionService m_versions{m_api};
    // The config file names no scale and no pole display.
    DeviceService m_devices{std::nullopt, std::nullopt};
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    CashierSurface m_surface;
};
