#pragma once

#include "baseeditor.h"
#include "dialcomboguidedialog.h"

#include <QList>
#include <QPointer>

class OpenAccessibilityWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Editor of the dial's combination action: while its key is held, a clockwise turn presses one
// hotkey and a counter-clockwise turn another. The two can be swapped, and a guide explains the
// gesture.
class SystemDialComboEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemDialComboEditor(QWidget* parent = nullptr);
    ~SystemDialComboEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Gesture of a row: 0 clockwise, 1 counter-clockwise; "" otherwise.
    static QString gestureKey(int position);
    DialComboGuideDialog* guideDialog() const { return m_guide; }

public slots:
    void openHotkeyDialogForIndex(int index);
    void slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey = QString());
    void onClickedSwitch();
    void onClickedGudie();

protected:
    virtual bool execHotkeyDialog(const QString& initial, QString* canonical, QString* display);

private:
    QList<QLineEdit*> m_fields;
    QList<QToolButton*> m_buttons;
    QLabel* m_label = nullptr;
    OpenAccessibilityWidget* m_notice = nullptr;
    QPointer<DialComboGuideDialog> m_guide;
};
