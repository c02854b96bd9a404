#pragma once

#include "scrimdialog.h"

#include <QUrl>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// Asks the user to allow agent sync: following the state of AI coding agents, which the device
// lights can show. Enable stays disabled until the privacy agreement is ticked; exec() answers
// Accepted when the user agrees.
class AiAgentStateSyncDialog : public ScrimDialog
{
    Q_OBJECT
public:
    enum Trigger { SwitchedOn = 0, LightWorkMode = 1 };

    static inline const char *CYAN = "#00FFE6";
    static inline const char *TEXT_ON_CYAN = "#1E1F22";
    static inline const char *TEXT_DISABLED = "#65686D";
    static inline const char *TEXT_WHITE = "#FFFFFF";

    AiAgentStateSyncDialog(Trigger trigger, QWidget* parent);
    Trigger trigger() const { return m_trigger; }

    void updateConfirmEnabled();
    QLabel* titleLabel() const { return m_title; }
    QCheckBox* agreeCheckBox() const { return m_agree; }
    QPushButton* declineButton() const { return m_decline; }
    QPushButton* enableButton() const { return m_enable; }
    QLabel* agreeLabel() const { return m_agreeLabel; }

    // The privacy page's address for an interface language code.
    static QUrl privacyPolicyUrl(const QString& languageCode);
    // Where the maker's web pages are; a setting of the deployment.
    static void setWebOrigin(const QString& origin);
    // Opens a link; the desktop's handler unless replaced.
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);

signals:
    void syncEnabled();
    void syncDeclined();

private:
    QWidget* createBulletRow(const QString& text, QWidget* parent);
    QWidget* createAgreeRow(QWidget* parent);
    void openPrivacyPolicy();

    Trigger m_trigger;
    QLabel* m_title = nullptr;
    QLabel* m_description = nullptr;
    QCheckBox* m_agree = nullptr;
    QLabel* m_agreeLabel = nullptr;
    QPushButton* m_decline = nullptr;
    QPushButton* m_enable = nullptr;
};
