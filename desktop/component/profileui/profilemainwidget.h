#pragma once

#include "basewidget.h"
#include "profilemanager.h"

#include <QWidget>
#include <memory>

class ProfileCreateDialog;
class ProfileListWidget;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QTimer;

// The strip of the main window that shows the current device's profiles as a row of tiles,
// with arrows to scroll the row and a button that opens the profile creation dialog.
class ProfileMainWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEdgeZone = 68;
    static constexpr int kScrollStep = 44;

    explicit ProfileMainWidget(QWidget* parent = nullptr);
    ~ProfileMainWidget() override;
    using QWidget::update;

    // Shows the profiles of that device and selects its current profile (the first tile when
    // the current one is not among them): exactly one sigClicked per call when a tile exists.
    void update(const QString& device);
    void setCurrent(const QString& name);
    void setCurrent(int index);
    void addProfile(const QString& name, const QString& iconPath, const QString& device, bool select);
    void addProfiles(const QList<ProfileInfo>& profiles);
    void renameProfile(const QString& device, const QString& oldName, const QString& newName);
    void removeProfile(const QString& device, const QList<QString>& names);
    int profileCount() const;
    ProfileListWidget* profileListWidget() const { return m_list.get(); }
    QPushButton* addProfileButton() const { return m_add.get(); }
    QPushButton* leftArrowButton() const { return m_left.get(); }
    QScrollArea* scrollArea() const { return m_scrollArea.get(); }
    ProfileCreateDialog* createDialog() const { return m_createDialog.get(); }
    QString device() const { return m_device; }
    QString picturePath() const { return m_picturePath; }
    int edgeZoneWidth() const { return m_edgeZone; }
    bool autoScrolling() const;

    // The picture and model value of a device model text (exact, case-sensitive).
    static std::pair<QString, ModelType> modelOf(const QString& modelText);

    void ensureButtonVisible(int index);
    void ensureButtonVisibleDelay(int index, int delay);
    void ensureButtonVisibleDelay(int first, int second, int delay);
    void startAutoScroll(int direction);
    void stopAutoScroll();
    void updateSort();

signals:
    void sigClicked(QString name, QString device);

public slots:
    void onAddClicked();
    void onLeftClicked();
    void onRightClicked();
    void onAutoScroll();
    void onClicked(const QString& name);
    void onUpdateSort();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateLeftRightButtton();
    void setButtonState(std::unique_ptr<QPushButton>& button, bool enabled);

private:
    int m_edgeZone = kEdgeZone;
    int m_scrollStep = kScrollStep;
    std::unique_ptr<ProfileCreateDialog> m_createDialog;
    std::unique_ptr<QHBoxLayout> m_layout;
    std::unique_ptr<QPushButton> m_add;
    std::unique_ptr<QScrollArea> m_scrollArea;
    std::unique_ptr<ProfileListWidget> m_list;
    std::unique_ptr<QPushButton> m_left;
    std::unique_ptr<QPushButton> m_right;
    std::unique_ptr<QTimer> m_timer;
    int m_autoScrollStep = 0;
    QString m_device;
    QString m_picturePath;
    QString m_deviceName;
};
