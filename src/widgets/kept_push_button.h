#pragma once

#include <QPushButton>

#include "widgets/kept_paint.h"

// A push button that keeps its painted look (KeptPaint): the style sheet's rounded button,
// icon and label are drawn when its text, state or size changes, not at every frame that
// covers it.
class KeptPushButton : public QPushButton {
    Q_OBJECT

public:
    explicit KeptPushButton(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    KeptPaint m_kept;
};
