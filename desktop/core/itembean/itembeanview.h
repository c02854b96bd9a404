#pragma once

#include "ielement.h"

#include <QJsonObject>
#include <QRadioButton>
#include <QSharedPointer>

class ItemBeanProfile;
class Ui_ItemBeanView;

// A key tile: the key's picture with its title over it on a dark rounded frame. A radio button,
// so that a tile can be checked and take keyboard focus; the button's own indicator and text are
// never drawn. On its own it previews a title font; the bound tiles derive from it.
class ItemBeanView : public QRadioButton, public IElement
{
    Q_OBJECT
    Q_INTERFACES(IElement)

public:
    explicit ItemBeanView(QWidget* parent = nullptr);
    ~ItemBeanView() override;

    using QWidget::isVisible;
    using QWidget::update;

    virtual void initSize();
    virtual void updateStyleSheet(bool selected);

    // IElement
    void setText(const QString& text) override;
    BaseInfo* getInfo() override { return nullptr; }
    QSharedPointer<ItemBeanProfile> getProfile() override { return m_profile; }
    void update(BaseInfo* info) override { Q_UNUSED(info); }

    virtual const QString& getAction() const;
    virtual const QString& getActionID() const;
    virtual const QString& getActionName() const;
    virtual const QString& getActionType() const;

    virtual void onDelete() {}
    virtual void onCopy() {}
    virtual void onPaste() {}
    virtual void onMoveToFlow() {}
    virtual void onMoveToFolder() {}

    void setupUI();
    static void SetDefaultFont(const QJsonObject& font);
    static QJsonObject GetDefaultFont();
    // An empty font means the default font; with neither the title keeps its font.
    void setFont(QJsonObject font);
    void setPixmap(const QString& path);
    void setPixmap(const QPixmap& pixmap);
    void setStyleSheetForItem(bool selected);

    bool isSelectedMirror() const { return m_selectedMirror; }
    Ui_ItemBeanView* form() const { return m_ui; }

public slots:
    void setChecked(bool checked);
    void Delete() { onDelete(); }
    void Copy() { onCopy(); }
    void Paste() { onPaste(); }
    void MoveToFlow() { onMoveToFlow(); }
    void MoveToFolder() { onMoveToFolder(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Keeps the tile's own record of its checked state in step with the button.
    void applySelection(bool selected);

    bool m_selectedMirror = false;
    QSharedPointer<ItemBeanProfile> m_profile;
    Ui_ItemBeanView* m_ui = nullptr;

private:
    static QJsonObject& defaultFont();
};
