/*
 * Restarts a one-shot timer at each page's first drawing, so pages drawn in quick succession share
 * one heap trim.
 */
#include "app/idle_heap_trim.h"

#include "app/page_drawn_watch.h"
#include "platform/heap_trim.h"

IdleHeapTrim::IdleHeapTrim(PageDrawnWatch& drawn) : QObject(&drawn) {
    m_settled.setSingleShot(true);
    m_settled.setInterval(kSettleMs);
    connect(&m_settled, &QTimer::timeout, this, &returnFreedHeap);
    connect(&drawn, &PageDrawnWatch::pageDrawn, &m_settled, qOverload<>(&QTimer::start));
}
