#pragma once

#include <QMainWindow>

inline const QString STR_PRODUCT_TITLE = QStringLiteral("《Vellorin...》    ——V1.2.1");

// The program's only top-level window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};
