#pragma once

#include "appleappinfo.h"
#include "basewidget.h"

#include <memory>

class ApplicationWidget;
class CreateWidget;
class QShortcut;
class QSpacerItem;
class QStackedWidget;
class TypeControl;

// The window in which a profile is added to the strip's device: a default preset, a preset
// linked to an installed application, or an import of a preset file. What it creates or
// imports is written by the profile store, whose signals tell the rest of the application.
class ProfileCreateDialog : public BaseWidget
{
    Q_OBJECT

public:
    explicit ProfileCreateDialog(QWidget* parent = nullptr);
    ~ProfileCreateDialog() override;

    int exec() override;
    void accept() override;
    void reject() override;
    void resetFlow();

    int chosenType() const { return m_type; }
    QStackedWidget* stack() const { return m_stack.get(); }
    TypeControl* typePage() const { return m_typePage; }
    ApplicationWidget* applicationPage() const { return m_applicationPage; }
    CreateWidget* createPage() const { return m_createPage; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void onSelectType(int type);
    void showTypePage();
    void showApplicationPage();
    void showCreatePage(const AppData& appInfo);
    void onCreateRequested();
    void onSaveProfileMsg(const QString& type, const QString& sn, const QString& path, const QString& name,
                          qint64 id);
    void onImportProfileResult(qint64 id, bool result);

private:
    void onBack();
    void setStackHeight(int minimum, int maximum);

    std::unique_ptr<QStackedWidget> m_stack;
    TypeControl* m_typePage = nullptr;
    ApplicationWidget* m_applicationPage = nullptr;
    CreateWidget* m_createPage = nullptr;
    int m_type = 0;
    QSpacerItem* m_spacer = nullptr;
    std::unique_ptr<QShortcut> m_escape;
};
