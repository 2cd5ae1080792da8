#pragma once

#include <QWidget>

class PosSaleState;
class QFrame;
class QLabel;
class QListWidget;

// The name search's results box (at most 200 pixels high) and its red message box.
class PosSearchResults : public QWidget {
    Q_OBJECT

public:
    explicit PosSearchResults(PosSaleState& state, QWidget* parent = nullptr);

    void redraw();

private:
    PosSaleState& m_state;
    QListWidget* m_list;
    QFrame* m_messageBox;
    QLabel* m_message;
};
