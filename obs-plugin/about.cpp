/*
 * Fills a dialog with the module's own version and keeps two labels exclusive: the connected
 * application's version, or the disconnected mark, which a new dialog shows first.
 */
#include "about.h"

#include "ui_about.h"

About::About(QWidget *parent) : QDialog(parent), ui(new Ui::About)
{
    ui->setupUi(this);
    ui->label_obsstudioplugin_version->setText(QStringLiteral("1.2.2"));
    setDeckPluginVersionUIVisible(false);
}

About::~About() { delete ui; }

void About::setDeckPluginVersionUIVisible(bool visible)
{
    ui->label_deckplugin_version->setVisible(visible);
    ui->label_disconnected->setVisible(!visible);
}

void About::updateInfo(const QString &version)
{
    // A version text implies a connection, so the labels switch here without waiting for
    // onConnectedState.
    ui->label_deckplugin_version->setVisible(true);
    ui->label_disconnected->setVisible(false);
    ui->label_deckplugin_version->setText(version);
}

void About::onConnectedState(bool connected) { setDeckPluginVersionUIVisible(connected); }

void About::on_pushButton_clicked() { close(); }
