/*
 * Lays the page stack out edge to edge in a widget that carries the light theme, with a navigator
 * and a notice bar as its children.
 */
#include "app/cashier_surface.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "widgets/navigator.h"
#include "widgets/notice_bar.h"
#include "widgets/theme.h"

CashierSurface::CashierSurface(QWidget* parent)
    : QWidget(parent),
      m_stack(new QStackedWidget(this)),
      m_navigator(new Navigator(m_stack, this)),
      m_notices(new NoticeBar(this)) {
    setObjectName(QStringLiteral("cashierSurface"));
    const AppTheme theme = AppTheme::lightTheme();
    setPalette(theme.palette);
    setFont(theme.font);
    setStyleSheet(theme.styleSheet);
    setAutoFillBackground(true);
    m_stack->setObjectName(QStringLiteral("pageStack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the stack joins the layout; the notice bar stays out of it and takes no room from the
    // pages.
    layout->addWidget(m_stack);
}
