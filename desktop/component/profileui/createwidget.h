/*
 * Declares the last creation page and the picture card in it, which pass a click on the create
 * button outwards as signals.
 */
#pragma once

#include "basewidget.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// The device picture above the create button.
class CreateCompenent : public QWidget
{
    Q_OBJECT

public:
    explicit CreateCompenent(QWidget* parent = nullptr);

    void setProductIcon(const QString& path);
    QLabel* pictureLabel() const { return m_picture; }
    QPushButton* createButton() const { return m_create; }

signals:
    // Emitted on a button click; CreateWidget relays it as sigCreateRequested.
    void sigCreateProfile();

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_create = nullptr;
};

// The last page of profile creation: the device picture and the create button.
class CreateWidget : public BaseWidget
{
    Q_OBJECT

public:
    explicit CreateWidget(QWidget* parent = nullptr);

    void setProductIcon(const QString& path);
    void setType(int type) override;
    // Also resizes the card and its picture label to suit the model.
    void setModel(ModelType model) override;
    QString getDes() const override;

    // The bare name given to setDes(), without the title sentence that getDes() puts around it.
    QString profileDescription() const { return m_des; }
    QString path() const { return m_path; }
    QPixmap profileIcon() const { return m_profileIcon; }
    CreateCompenent* createCompenent() const { return m_create; }

signals:
    void sigCreateRequested();
    void sigBackRequested();

public slots:
    void onCreate();

private:
    CreateCompenent* m_create = nullptr;
};
