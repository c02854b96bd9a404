#pragma once

#include "settingspage.h"

#include <QJsonObject>
#include <QPixmap>

class OutlineLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SettingsAlignSelector;
class SettingsColorSwatch;
class SettingsLine;
class SettingsSwitch;

// The sample key of the style page: the logo with the title drawn in the edited font.
class StylePreviewTile : public QWidget
{
public:
    explicit StylePreviewTile(QWidget *parent = nullptr);
    OutlineLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateScaledLogo();

    QPixmap m_logo;
    QPixmap m_scaledLogo;
    OutlineLabel *m_label = nullptr;
};

// The preview strip: sample key, title and the reset button.
class SettingsStylePreview : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsStylePreview(QWidget *parent = nullptr);
    void setFontObject(const QJsonObject &font);
    void updateTranslations();

signals:
    void resetRequested();

private:
    StylePreviewTile *m_tile = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_resetButton = nullptr;
};

// The default key-title font of the current device: whether titles show, their size, colour and
// position. Every committed change leaves as fontEdited; a typed size waits 300 ms, and is sent at
// once by any other edit, by hiding the page and by flushPending.
class SettingsStylePage : public SettingsPage
{
    Q_OBJECT

public:
    explicit SettingsStylePage(QWidget *parent = nullptr);

    void setFontObject(const QJsonObject &font);
    void flushPending();
    void applyNow();
    void applyPreview();
    void scheduleApply();
    void updateTranslations();
    QSize sizeHint() const override;

    static QJsonObject defaultFontObject();
    static QJsonObject normalizedFontObject(const QJsonObject &font);

signals:
    void fontEdited(const QJsonObject &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildUi();
    void loadFontObject(const QJsonObject &font);
    void resetToDefaults();
    void commitSizeInput();
    void emitFont();
    void commitAndEmit();

    SettingsStylePreview *m_preview = nullptr;
    SettingsSwitch *m_showTitleSwitch = nullptr;
    QLineEdit *m_sizeEdit = nullptr;
    SettingsColorSwatch *m_colorSwatch = nullptr;
    SettingsAlignSelector *m_alignSelector = nullptr;
    SettingsLine *m_showTitleLine = nullptr;
    SettingsLine *m_sizeLine = nullptr;
    SettingsLine *m_colorLine = nullptr;
    SettingsLine *m_alignLine = nullptr;
    QTimer *m_emitTimer = nullptr;
    QJsonObject m_font;
    bool m_loading = false;
};
