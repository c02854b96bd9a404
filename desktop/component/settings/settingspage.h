#pragma once

#include <QWidget>

#include <initializer_list>

class QVBoxLayout;

// The base of every page of the settings window: a vertical stack of cards, 20 px apart.
class SettingsPage : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsPage(QWidget *parent = nullptr);
    SettingsPage(std::initializer_list<QWidget *> cards, QWidget *parent = nullptr);

    SettingsPage *addCard(QWidget *card);
    SettingsPage *insertCard(int index, QWidget *card);
    void removeCard(QWidget *card);
    void clearCards();
    int cardCount() const;

signals:
    void contentChanged();

private:
    void onCardContentChanged();

    QVBoxLayout *m_layout = nullptr;
};
