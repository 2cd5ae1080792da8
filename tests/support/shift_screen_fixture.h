#pragma once

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "support/session_fixture.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"

// Header only: it needs the widgets library, which the shared test support does not link.
// A cashier window on the offscreen platform with a navigator whose "/pos" and "/login"
// routes are stand-in pages, over the services of SessionFixture.
class ShiftScreenFixture : public SessionFixture {
protected:
    ShiftScreenFixture() : ShiftScreenFixture(patientCounter()) {}

    explicit ShiftScreenFixture(const Counter& counter)
        : SessionFixture(counter),
          m_stack(new QStackedWidget),
          m_notices(new NoticeBar(&m_host)),
          m_navigator(m_stack) {
        auto* layout = new QVBoxLayout(&m_host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_stack);
        m_host.resize(1024, 768);
        m_navigator.addRoute(Routes::pos, [] { return standIn("pos"); });
        m_navigator.addRoute(Routes::login, [] { return standIn("login"); });
        m_navigator.openStartPage(standIn("start"));
        m_host.show();
    }

    static QWidget* standIn(const char* name) {
        auto* page = new QLabel(QString::fromLatin1(name));
        page->setObjectName(QString::fromLatin1(name));
        return page;
    }

    // The object name of the page on display.
    QString currentPage() const {
        return m_navigator.currentPage() ? m_navigator.currentPage()->objectName() : QString();
    }

    // The label and value of every information row under the widget, top to bottom.
    static std::vector<std::pair<QString, QString>> rowsOf(const QWidget* widget) {
        std::vector<std::pair<QString, QString>> rows;
        for (const QWidget* row : widget->findChildren<QWidget*>("infoRow")) {
            rows.emplace_back(row->findChild<QLabel*>("infoLabel")->text(),
                              row->findChild<QLabel*>("infoValue")->text());
        }
        return rows;
    }

    QWidget m_host;
    QStackedWidget* m_stack;
    NoticeBar* m_notices;
    Navigator m_navigator;
};
