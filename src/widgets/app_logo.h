#pragma once

#include <QWidget>

// The product logo: a rounded blue square with the logo picture, optionally followed by the
// product name and tagline.
class AppLogo : public QWidget {
    Q_OBJECT

public:
    AppLogo(int size, bool showText, QWidget* parent = nullptr);

    int logoSize() const { return m_size; }
    bool showsText() const { return m_showText; }

private:
    int m_size;
    bool m_showText;
};
