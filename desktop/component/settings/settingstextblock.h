#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// Title and optional subtitle of a settings line. The block is as wide as its text needs, up to
// 448 px, and reports every change of its texts with textChanged() so its line can re-lay out.
class SettingsTextBlock : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxWidth = 448;

    SettingsTextBlock(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;
    bool subtitleShown() const { return m_subtitleShown; }
    bool hasSubtitleLabel() const { return m_subtitle != nullptr; }

    int naturalTextWidth() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void textChanged();

private:
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    bool m_subtitleShown = false;
};
