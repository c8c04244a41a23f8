#pragma once

// The peer the main window is measured against, in-process and as a process of its own.

#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <sqlite3.h>

#include <utility>

// The peer: two plain tables filled from one bare query of every task, the armed ones (enabled
// future main tasks) also listed in the lower table.
class PeerWindow : public QWidget {
public:
    PeerWindow() {
        auto *layout = new QVBoxLayout(this);
        tree = new QTreeWidget(this);
        tree->setColumnCount(6);
        tree->setUniformRowHeights(true);
        panel = new QTreeWidget(this);
        panel->setColumnCount(5);
        panel->setUniformRowHeights(true);
        panel->setRootIsDecorated(false);
        counter = new QLabel(this);
        layout->addWidget(counter);
        layout->addWidget(tree);
        layout->addWidget(panel);
    }

    void fill(const QString &taskDb, double now, bool withPanel) {
        tree->clear();
        panel->clear();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(taskDb.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT id, name, parent, describe, type, start_time, period, timec, "
                           "status, after_time FROM task ORDER BY start_time, after_time, id",
                           -1, &st, nullptr);
        const auto text = [st](int c) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c));
        };
        QHash<qint64, QTreeWidgetItem *> byId;
        QList<QPair<QTreeWidgetItem *, qint64>> children;
        QList<QTreeWidgetItem *> tops;
        QList<QTreeWidgetItem *> armed;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(st, 0);
            const qint64 parent = sqlite3_column_int64(st, 2);
            const double start = sqlite3_column_double(st, 5);
            auto *row = new QTreeWidgetItem();
            row->setText(0, QStringLiteral(" %1(%2)").arg(text(1)).arg(id));
            row->setIcon(0, icon);
            row->setText(1, text(3));
            row->setText(2, QString::number(start));
            row->setText(3, QString::number(sqlite3_column_int64(st, 6)));
            row->setText(4, QString::number(sqlite3_column_int64(st, 7)));
            row->setText(5, QString::number(sqlite3_column_int64(st, 8)));
            byId.insert(id, row);
            if (parent == 0) {
                tops.append(row);
                if (withPanel && start > now && sqlite3_column_int64(st, 8) == 1) {
                    auto *entry = new QTreeWidgetItem();
                    entry->setText(0, row->text(0));
                    entry->setIcon(0, icon);
                    entry->setText(1, row->text(1));
                    entry->setText(2, QStringLiteral("-"));
                    entry->setText(3, row->text(2));
                    entry->setText(4, row->text(4));
                    armed.append(entry);
                }
            } else {
                children.append({row, parent});
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        for (const auto &[row, parent] : std::as_const(children)) {
            if (QTreeWidgetItem *p = byId.value(parent))
                p->addChild(row);
            else
                delete row;
        }
        tree->addTopLevelItems(tops);
        tree->expandAll();
        panel->addTopLevelItems(armed);
        counter->setText(QString::number(armed.size()));
    }

    QTreeWidget *tree;
    QTreeWidget *panel;
    QLabel *counter;
    QIcon icon{QPixmap(20, 20)};
};
