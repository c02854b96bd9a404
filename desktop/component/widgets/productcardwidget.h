#pragma once

#include "productcard.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class QButtonGroup;
class QLabel;
class QPushButton;
class QThread;

// The card that shows the product notices over the main window's content, one page per notice.
class ProductCardWidget : public QDialog
{
    Q_OBJECT

public:
    ProductCardWidget(const QList<QSharedPointer<CardProductInfo>> &notices, QWidget *parent = nullptr);

    // Opens a notice link in the system's browser; only web addresses (http, https) are opened.
    static bool openNoticeLink(const QString &link);

    QButtonGroup *pageGroup() const { return m_group; }
    QWidget *pageTurner() const { return m_pageTurner; }
    QLabel *pictureLabel() const { return m_pictureLabel; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *closeButton() const { return m_closeButton; }
    QPushButton *checkNowButton() const { return m_checkNowButton; }

signals:
    void sigClose();

public slots:
    void onButtonCheckNowClicked();
    void onButtonGroupClicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setupUI();
    void setupForPageTurner();
    void createConnect();
    void onButtonGroupToggled(QPushButton *dot, bool checked);

    QList<QSharedPointer<CardProductInfo>> m_notices;
    QHash<int, QSharedPointer<CardProductInfo>> m_pages;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_checkNowButton = nullptr;
    QWidget *m_pageTurner = nullptr;
    QButtonGroup *m_group = nullptr;
};

// Runs the notice source in a worker thread and queues the card with the window queue.
class ProductCardController : public QObject
{
    Q_OBJECT

public:
    ProductCardController(QWidget *mainWindow, QObject *parent = nullptr);
    ~ProductCardController() override;

    void popProductCardWidget();
    void queryProduct();

    ProductCard *source() const { return m_source; }
    ProductCardWidget *card() const { return m_card; }

private:
    void onCardProductInfo(const QList<QSharedPointer<CardProductInfo>> &list);

    QPointer<QWidget> m_mainWindow;
    QThread *m_thread = nullptr;
    ProductCard *m_source = nullptr;
    ProductCardWidget *m_card = nullptr;
    bool m_offered = false;
};
