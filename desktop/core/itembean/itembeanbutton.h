#pragma once

#include "itembeanview.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

class LayoutProcessor;

// A key tile bound to one action record: shows the record's picture and title for its state,
// follows the record's change signals, reports clicks, double clicks, deletes and pastes, and
// takes part in the one selection of keys (SelectedButton). The record is never null.
class ItemBeanButton : public ItemBeanView
{
    Q_OBJECT

public:
    explicit ItemBeanButton(QWidget* parent = nullptr);
    ~ItemBeanButton() override;

    // IElement
    void setProfile(QSharedPointer<ItemBeanProfile> profile) override;
    void updateState(int state) override;
    void updateText(int state) override;
    void updateIcon(int state) override;

    virtual void updateActionParam() {}
    virtual void updatePageIndex() {}
    virtual void updateUsage(int cpu, int gpu, int ram) { Q_UNUSED(cpu); Q_UNUSED(gpu); Q_UNUSED(ram); }
    virtual void setupLayoutProcessor(LayoutProcessor* processor) { Q_UNUSED(processor); }
    virtual bool isSmallWindowKey() const { return false; }
    virtual void updateStyleSheetEx(bool selected);
    // Runs at the end of every setProfile.
    virtual void updateWidget() {}

    void initSize() override;
    void updateStyleSheet(bool selected) override;

    void setSize(int w, int h);
    void setPageIndex(int index) { m_pageIndex = index; }
    int pageIndex() const { return m_pageIndex; }
    void setState(bool) {}
    bool isEditable() const { return m_editable; }
    // Programmatic selection, as when the main window restores an editor.
    void setSelectedEx(bool selected);
    // Binds a fresh empty record and shows nothing.
    void clear();

    static void parseUrls(const QUrl& url, QString& path, QString& pathValue, QString& unused);
    static void parseUrls(const QString& file, QString& path, QString& pathValue, QString& unused);

signals:
    void sigItemClicked(QSharedPointer<ItemBeanProfile> item);
    void sigItemDoubleClicked(QSharedPointer<ItemBeanProfile> item);
    void sigDelete(QSharedPointer<ItemBeanProfile> item);
    void sigAddChildPage(const QString& pageUuid, const QString& parentPageUuid);
    void sigItemPasted(QSharedPointer<ItemBeanProfile> item, bool selected);

public slots:
    void onItemDelete();
    void onEnter();
    virtual void onEncoderItemSelected(bool selected) { Q_UNUSED(selected); }
    void onProfileClear();
    void onIconUpdate(int state) { updateIcon(state); }
    void onTitleTextUpdate(int state) { updateText(state); }
    void onTitleFontUpdate(int state) { updateText(state); }
    void onActionParamUpdate() { updateActionParam(); }
    void onUpdateState(int state) { updateState(state); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

    bool m_editable = true;
    int m_pageIndex = 0;

private:
    void connectProfile();
    void showCleared();
};

// The one selected key of the whole application. A destroyed tile reads as no selection.
class SelectedButton
{
public:
    static SelectedButton* instance();

    // Makes key the selected tile (null clears); the previous one loses its selected look.
    void update(ItemBeanButton* key);
    bool isEmpty() const { return m_selected.isNull(); }
    ItemBeanButton* getSelected() const { return m_selected.data(); }

private:
    SelectedButton() = default;
    QPointer<ItemBeanButton> m_selected;
};
