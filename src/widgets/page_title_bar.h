#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The title bar of a page pushed over the sale screen: a back arrow, the title, and room for
// actions at the right.
class PageTitleBar : public QWidget {
    Q_OBJECT

public:
    explicit PageTitleBar(const QString& title, QWidget* parent = nullptr);

    // An icon-only button at the right; its accessible name and tool tip say what it does.
    QPushButton* addIconAction(char16_t icon, const QString& name, const QString& objectName);

signals:
    void backRequested();

private:
    QHBoxLayout* m_line;
};
