#pragma once

#include "font_param.h"
#include "hostevent.h"
#include "key_widget.h"
#include "key_widget_info.h"

#include <QLabel>
#include <QMovie>
#include <QSize>
#include <QTimer>

#include <optional>

class OutlineLabel;

// A square key tile: icon (still, vector or animated), run-result mark and outlined title.
class KeyButton : public KeyWidget
{
    Q_OBJECT
public:
    static const QString kExclamationMark;
    static constexpr int kMarkMs = 3000;
    static constexpr int kMarkHidden = 1000;
    // Pause after every raw keyboard report, so the computer sees each one.
    static constexpr int kReportPauseMs = 5;

    KeyButton(const detail::info &row, QWidget *parent = nullptr);

    void keyPress(int key) override;
    void keyRelease(int key) override;

    using QWidget::update;
    void update(const KeyAction &action);
    void updateFont();
    void updateExclamationMark(int state, int progress);
    void setIcon(const QString &path);
    void setIconSize(int width, int height);
    void setText(const QString &text, const std::optional<KeyAction::ViewParam::FontInfo> &font);
    void setBackground(const QString &color);
    void stopTimer(QTimer &timer);
    // Forgets the action path, so a standalone press cannot run what a host page carried.
    void clearActionPath() { m_action.path.clear(); }

    static void UpdateDefaultFontInfo(const KeyAction::ViewParam::FontInfo &font);

    OutlineLabel *titleLabel() const { return m_title; }
    QLabel *iconLabel() const { return m_icon; }
    QLabel *markLabel() const { return m_mark; }
    QString iconPath() const { return m_iconPath; }
    QSize iconSize() const { return m_iconSize; }
    QString text() const { return m_text; }
    const KeyAction &action() const { return m_action; }
    QMovie *movie() const { return m_movie; }
    bool isMarkShown() const { return m_markTimer.isActive(); }

public slots:
    void slotClick();

private:
    void applyFontParam(const detail::FontParam &param);
    void sendReports(const QList<QByteArray> &reports);

    OutlineLabel *m_title = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_mark = nullptr;
    QSize m_iconSize{-1, -1};
    bool m_iconAtFullSize = true;
    QString m_text;
    QString m_iconPath;
    KeyAction m_action;
    QMovie *m_movie = nullptr;
    QTimer m_markTimer;
};
