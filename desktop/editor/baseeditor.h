#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class ItemBeanProfile;
class LayoutProcessor;

// Common base of the property editors of actions: the header (group and name), the edited item
// and the signals through which the main window ties the editor to the rest of the window.
class BaseEditor : public QWidget
{
    Q_OBJECT
public:
    explicit BaseEditor(QWidget* parent = nullptr);
    ~BaseEditor() override;

    void SetPluginPath(const QString& path) { m_pluginPath = path; }
    QString pluginPath() const { return m_pluginPath; }
    void SetActionName(const QString& group, const QString& name);
    QString actionGroup() const { return m_group; }
    QString actionName() const { return m_name; }
    void setProfile(QSharedPointer<ItemBeanProfile> item) { m_item = item; }
    QSharedPointer<ItemBeanProfile> getProfile() const { return m_item; }
    virtual void setupLayoutProcessor(LayoutProcessor* processor) { m_layoutProcessor = processor; }
    LayoutProcessor* layoutProcessor() const { return m_layoutProcessor; }
    void showResolutionRatioTip() { m_resolutionTipShown = true; }
    bool isResolutionRatioTipShown() const { return m_resolutionTipShown; }

    // The icon file last picked in the icon library for this editor.
    QString selectedImagePath() const { return m_selectedImagePath; }

public slots:
    virtual void OnImageFileSelect(const QString& path) { m_selectedImagePath = path; }

signals:
    void sigIconLibraryWindowClicked();
    void sigJumpToPluginDetails(QString pluginId);
    void Delete();
    void signUpdateSmallWindowsImg(QString path);
    void sigIconLibraryWindowHide();

private:
    QString m_pluginPath;
    QString m_group;
    QString m_name;
    QSharedPointer<ItemBeanProfile> m_item;
    LayoutProcessor* m_layoutProcessor = nullptr;
    bool m_resolutionTipShown = false;
    QString m_selectedImagePath;
};
