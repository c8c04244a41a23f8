#include "widgets/columnfill.h"

#include "widgets/childof.h"
#include "widgets/treehelpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Every cached size of a layout and the layouts inside it.
void invalidateLayouts(QLayoutItem *item) {
    item->invalidate();
    if (QLayout *layout = item->layout())
        for (int i = 0; QLayoutItem *child = layout->itemAt(i); ++i)
            invalidateLayouts(child);
}

// Cells wider than this many average characters are left to the item tip or a wider window.
constexpr int INT_MAX_FITTED_CHARS = 36;

class ColumnFill : public QObject {
public:
    ColumnFill(QTreeWidget *table, int column, const QList<int> &widths)
        : QObject(table), m_table(table), m_viewport(table->viewport()), m_column(column) {
        QHeaderView *h = table->header();
        h->setStretchLastSection(false);
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            h->setSectionResizeMode(i, QHeaderView::Interactive);
            const QString heading = table->headerItem()->text(i);
            const int shown = std::max(h->sectionSizeHint(i),
                                       h->fontMetrics().horizontalAdvance(heading) + margin);
            const int given = widths.value(i) > 0 ? widths.value(i) : h->sectionSize(i);
            m_floors.append(std::max(given, shown));
            resize(i, m_floors.last());
        }
        table->installEventFilter(this);
        m_viewport->installEventFilter(this);
        connect(h, &QHeaderView::sectionResized, this, [this](int logical) {
            if (!m_resizing && logical != m_column)
                fill();
        });
        updateMinimum();
    }

    void fitCells() {
        QHeaderView *h = m_table->header();
        // QTreeView keeps the cell measure protected; the base class offers it.
        const QAbstractItemView *view = m_table;
        const int most = INT_MAX_FITTED_CHARS * m_table->fontMetrics().averageCharWidth();
        for (int i = 0; i < h->count() && i < m_floors.size(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const int need = std::min(view->sizeHintForColumn(i), most);
            m_floors[i] = std::max(m_floors[i], need);
            if (h->sectionSize(i) < need)
                resize(i, need);
        }
        updateMinimum();
        fill();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        // Compared with the pointers kept: the filter still hears the viewport while the table is
        // being destroyed, when it is no table any more.
        if (watched == m_table && e->type() == QEvent::Polish)
            updateMinimum(); // columns hidden after construction no longer count
        else if (watched == m_viewport && e->type() == QEvent::Resize)
            fill();
        return false;
    }

private:
    void resize(int column, int width) {
        m_resizing = true;
        m_table->header()->resizeSection(column, width);
        m_resizing = false;
    }

    int othersWidth() const {
        const QHeaderView *h = m_table->header();
        int sum = 0;
        for (int i = 0; i < h->count(); ++i)
            if (i != m_column && !h->isSectionHidden(i))
                sum += h->sectionSize(i);
        return sum;
    }

    void fill() {
        if (m_resizing || m_column < 0 || m_column >= m_floors.size())
            return;
        const int room = m_table->viewport()->width() - othersWidth();
        resize(m_column, std::max(m_floors[m_column], room));
    }

    void updateMinimum() {
        const QHeaderView *h = m_table->header();
        int sum = 0;
        for (int i = 0; i < h->count() && i < m_floors.size(); ++i)
            if (!h->isSectionHidden(i))
                sum += m_floors[i];
        // Room for the vertical scroll bar, which a longer list brings.
        const int bar = m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                      m_table->verticalScrollBar());
        const int width = sum + 2 * m_table->frameWidth() + bar;
        if (width == m_table->minimumWidth())
            return;
        m_table->setMinimumWidth(width);
        // Until the window is first shown its widgets count as hidden and the layouts above
        // keep the sizes they measured before, so the window would open too narrow.
        for (QWidget *w = m_table; w; w = w->parentWidget()) {
            w->updateGeometry();
            if (QLayout *layout = w->layout())
                invalidateLayouts(layout);
            if (w->isWindow())
                break;
        }
    }

    QTreeWidget *m_table;
    QWidget *m_viewport;
    int m_column;
    // The narrowest each column is made by this helper: its start, heading and fitted cells.
    QList<int> m_floors;
    bool m_resizing = false;
};

} // namespace

void fillTreeColumn(QTreeWidget *table, int column, const QList<int> &widths) {
    stopColumnStretch(table);
    delete directChildOf<ColumnFill>(table);
    new ColumnFill(table, column, widths);
}

void fitTreeCells(QTreeWidget *table) {
    if (auto *fill = directChildOf<ColumnFill>(table))
        fill->fitCells();
}
