#pragma once

#include "hotkeyfieldeditor.h"

class OpenAccessibilityPrefs;
class QGridLayout;
class QLabel;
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

// The form of the hotkey editors on keys: a scrolling grid that opens with the accessibility
// notice, then one labelled hotkey field a row. The contents keep the area's width, and each
// showing asks again whether input simulation is allowed.
class KeyHotkeyFormEditor : public HotkeyFieldEditor
{
    Q_OBJECT
public:
    explicit KeyHotkeyFormEditor(QWidget* parent = nullptr);
    ~KeyHotkeyFormEditor() override;

    // Asks again whether input simulation is allowed and shows or hides the notice.
    void checkAccessibilityPrivilege();
    int AlignTitleWidth(int width) override;

protected:
    // Adds the next row: a right-aligned label and a hotkey field; returns the label.
    QLabel* addHotkeyRow(const QString& labelName, const QString& text, const QString& fieldName);
    // Closes the grid under the last row; `titleAlignLabel` answers the frame's title alignment.
    void finishForm(QLabel* titleAlignLabel);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* m_area = nullptr;
    QWidget* m_contents = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_titleAlignLabel = nullptr;
    HotkeyAccessibilityNotice m_notice;
    OpenAccessibilityPrefs* m_prefs = nullptr;
};
