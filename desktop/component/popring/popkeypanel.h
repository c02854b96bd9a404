#pragma once

#include "popkeygeometry.h"

#include <QList>
#include <QMetaObject>
#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>
#include <QWidget>

class ItemBeanProfile;

// The editor of one pop key's eight slots, drawn as a ring: fill a slot by dropping a catalogue
// action on it, move an action to another slot by dragging it, copy, paste and clear from the
// context menu. Every edit goes through the item registry and the panel then reloads from it, so
// the slots always mirror what is stored.
class PopKeyPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PopKeyPanel(QWidget* parent = nullptr);
    ~PopKeyPanel() override;

    void loadFromProfile(const QSharedPointer<ItemBeanProfile>& popKey);
    void clear();
    void selectSlot(int index, bool emitSignal);
    QSharedPointer<ItemBeanProfile> selectedProfile() const;
    QSharedPointer<ItemBeanProfile> popKey() const { return m_source; }
    QSharedPointer<ItemBeanProfile> slotItem(int index) const;
    int selectedIndex() const { return m_selectedIndex; }
    int hoverIndex() const { return m_hoverIndex; }
    int dropTargetIndex() const { return m_dropTargetIndex; }
    void reloadAndSelect(int index);
    void reloadPreservingSelection();
    void refreshSlotIcon(int index);
    void refreshAllSlotIcons();
    void disconnectMovieConnections();
    void reconnectProfiles();
    QString titleForSlot(int index) const;
    QPixmap iconForSlot(int index, bool scaled) const;
    QRectF labelRect(int index) const;
    Qt::Alignment labelAlignment(int index) const;
    bool slotHasStoredAction(int index) const;
    bool isExternalActionSupported(const QString& actionId) const;
    // The ring of the panel's current size.
    const PopKeyGeometry& geometry() const;

signals:
    void sigItemClicked(QSharedPointer<ItemBeanProfile> profile, QWidget* sender);
    void sigItemDoubleClicked(QSharedPointer<ItemBeanProfile> profile);
    void sigClearContent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuildGeometry() const;
    QRect iconArea(int index) const;
    void updateToolTip(const QPoint& pos);
    void startSlotDrag();

    QSharedPointer<ItemBeanProfile> m_source;
    QList<QSharedPointer<ItemBeanProfile>> m_slots;
    QList<QMetaObject::Connection> m_profileConnections;
    QList<QPixmap> m_slotIcons;
    QList<QSharedPointer<QMovie>> m_slotMovies;
    QList<QMetaObject::Connection> m_movieConnections;
    mutable PopKeyGeometry m_geometry;
    QPoint m_pressPos;
    int m_selectedIndex = -1;
    int m_hoverIndex = -1;
    int m_dropTargetIndex = -1;
};
