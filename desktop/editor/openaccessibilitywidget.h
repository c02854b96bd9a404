#pragma once

#include <QWidget>

class OpenAccessibilityPrefs;
class Ui_OpenAccessibilityWidget;

// The notice that editors of key-typing actions place in their forms: input simulation is not
// permitted, with a button to the settings that permit it. It shows itself only when the
// permission was missing when it was made; editors are made anew for every selection.
class OpenAccessibilityWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OpenAccessibilityWidget(QWidget* parent = nullptr);
    ~OpenAccessibilityWidget() override;

    // Starts the notice text where the editor's value column starts.
    void alignTitleWidth(int width);
    // For editors without a label column: the notice text starts at the left edge.
    void updateUI();

    Ui_OpenAccessibilityWidget* form() const { return m_ui; }
    OpenAccessibilityPrefs* prefs() const { return m_prefs; }

private:
    Ui_OpenAccessibilityWidget* m_ui = nullptr;
    OpenAccessibilityPrefs* m_prefs = nullptr;
};
