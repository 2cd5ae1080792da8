#pragma once

#include <QWidget>

class CartStore;
class CustomerDisplayWidget;

// The customer window's content: redrawn from the cart store after it changes, once per turn
// of the event loop however many changes arrive in it.
class CustomerSurface : public QWidget {
    Q_OBJECT

public:
    CustomerSurface(CartStore& store, QWidget* parent = nullptr);

    CustomerDisplayWidget* display() const { return m_display; }

signals:
    void rebuilt();

private:
    void scheduleRebuild();
    void rebuild();

    CartStore& m_store;
    CustomerDisplayWidget* m_display = nullptr;
    bool m_rebuildPending = false;
};
