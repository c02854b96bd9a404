#pragma once

#include "fontsettings.h"

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QWidget>

class Ui_FontEditorClass;

// The panel that sets how a key's title is drawn (shown, size, colour, alignment); it edits one
// key-title font object and never writes files or talks to a device.
class FontEditor : public QWidget
{
    Q_OBJECT
public:
    explicit FontEditor(QWidget *parent);
    ~FontEditor() override;

    // Loads an object into the widgets without emitting anything.
    void SetFontObject(QJsonObject object);
    QJsonObject GetFontObject();
    FontSettings GetFontSettings();
    void setFeedbackType(bool feedback);

    Ui_FontEditorClass *form() const { return m_ui; }

signals:
    void OnShowTitle(bool bShow);
    void OnFontChanged(QFont font);
    void OnSizeChanged(int size);
    void OnAlignChanged(QString textAlign);
    void OnColorChanged(QColor color);
    void OnReset();

private slots:
    void AlignTop();
    void AlignCenter();
    void AlignBottom();
    void ShowColorPanel();

private:
    void selectAlign(const QString &align);
    QString alignText() const;
    void styleColorButton();

    Ui_FontEditorClass *m_ui;
    QColor m_color;
    int m_weight = 80;
    bool m_feedbackType = false;
};
