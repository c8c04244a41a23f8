#include "app/mainwindow.h"

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent) {
    setWindowTitle(STR_PRODUCT_TITLE);
    resize(900, 600);
}
