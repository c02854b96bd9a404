#pragma once

#include "baseeditor.h"

class OpenAccessibilityPrefs;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The accessibility notice that the two hotkey editors on keys carry in their own forms: a short
// text and a button to the system settings, shown while input simulation is not allowed.
struct HotkeyAccessibilityNotice
{
    QWidget* widget = nullptr;
    QWidget* widget2 = nullptr;
    QLabel* tip = nullptr;
    QPushButton* button = nullptr;

    // Builds the notice with `prefs` behind its button.
    static HotkeyAccessibilityNotice build(QWidget* parent, OpenAccessibilityPrefs* prefs);
    void setShown(bool shown) const;
};

// Editor of the hotkey action on a key: one field opening the hotkey dialog. The canonical text
// of the chosen hotkey is stored as the action's "Hotkey"; an empty title takes its display text.
class SystemHotkeyEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemHotkeyEditor(QWidget* parent = nullptr);
    ~SystemHotkeyEditor() override;

    // Asks again whether input simulation is allowed and shows or hides the notice.
    void checkAccessibilityPrivilege();
    QString currentHotkey() const { return m_hotkey; }

public slots:
    void slotsEditingFinished();
    void openHotkeyDialog();

public:
    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Runs the hotkey dialog; true when confirmed. Replaceable so the dialog's answer can be given.
    virtual bool execHotkeyDialog(const QString& initial, QString* canonical, QString* display);

private:
    QScrollArea* m_area = nullptr;
    QWidget* m_contents = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_field = nullptr;
    HotkeyAccessibilityNotice m_notice;
    QString m_hotkey;
    OpenAccessibilityPrefs* m_prefs = nullptr;
};
