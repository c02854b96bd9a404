#pragma once

#include "baseeditor.h"
#include "systemhotkeyeditor.h"

#include <QJsonArray>

// Editor of the hotkey toggle action: two hotkey fields, the hotkey pressed in state 0 and the one
// pressed in state 1, stored together as the two-element array "Hotkey".
class SystemHotkeySwitchEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemHotkeySwitchEditor(QWidget* parent = nullptr);
    ~SystemHotkeySwitchEditor() override;

    void checkAccessibilityPrivilege();

public slots:
    void slotsEditingFinished(const QString& canonical);
    void slotsEditingFinished_down(const QString& canonical);
    void openHotkeyDialog1();
    void openHotkeyDialog2();

public:
    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    virtual bool execHotkeyDialog(const QString& initial, QString* canonical, QString* display);

private:
    QJsonArray storedHotkeys() const;
    void openHotkeyDialog(int index);
    void writeHotkey(int index, const QString& canonical);

    QScrollArea* m_area = nullptr;
    QWidget* m_contents = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_fields[2] = {nullptr, nullptr};
    HotkeyAccessibilityNotice m_notice;
    OpenAccessibilityPrefs* m_prefs = nullptr;
};
