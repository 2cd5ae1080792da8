#include "widgets/notice_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "utils/failure_translation.h"
#include "widgets/theme.h"

NoticeBar::NoticeBar(QWidget* parent) : QWidget(parent), m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("noticeBar"));
    m_label->setObjectName(QStringLiteral("noticeText"));
    m_label->setWordWrap(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->addWidget(m_label);
    setAttribute(Qt::WA_StyledBackground);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
    hide();
}

void NoticeBar::showNotice(const QString& text, Kind kind, std::chrono::milliseconds duration) {
    m_kind = kind;
    // Screens hand over a service's failure message as it is, in English.
    m_label->setText(FailureTranslation::translated(text));
    const QColor colour = kind == Kind::error ? AppColors::error : AppColors::success;
    setStyleSheet(QStringLiteral("QWidget#noticeBar { background: %1; border-radius: 8px; }"
                                 "QLabel#noticeText { color: %2; font-size: 14px; }")
                      .arg(styleColour(colour), styleColour(AppColors::noticeText)));
    placeAtBottom();
    show();
    raise();
    m_hideTimer.start(duration);
}

QString NoticeBar::text() const {
    return m_label->text();
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        placeAtBottom();
    }
    return QWidget::eventFilter(watched, event);
}

void NoticeBar::placeAtBottom() {
    const QWidget* host = parentWidget();
    const int width = qMin(host->width() - 32, 720);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((host->width() - width) / 2, host->height() - height - 24, width, height);
}
