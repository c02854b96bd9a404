#pragma once

#include <QDialog>

namespace Ui {
class About;
}

// The module's About dialog: its own version and the connected application's, or a mark while no
// application is connected.
class About : public QDialog
{
    Q_OBJECT

public:
    explicit About(QWidget *parent);
    ~About() override;

    void setDeckPluginVersionUIVisible(bool visible);

public slots:
    void updateInfo(const QString &version);
    void onConnectedState(bool connected);
    void on_pushButton_clicked();

private:
    Ui::About *ui;
};
