#pragma once

#include "dwidgetstub.h"

#include <QPointer>

class ItemBeanProfile;
class QLabel;
class QMenu;
class RoundPixLabel;
class Ui_DialLabelWidget;

// The label of a dial control: the icon and title of the control's action beside the dial. It
// does the editing for every element of its control: its own context menu (copy, paste,
// delete), drops of catalogue actions, files and moved actions, the drag that moves the
// control's action, and keyboard copy, paste and delete.
class DialLabelStub : public DWidgetStub
{
    Q_OBJECT

public:
    explicit DialLabelStub(QWidget* parent = nullptr);
    ~DialLabelStub() override;

    void onCreate() override;
    void setText(const QString& text) override;
    void setIcon() override;
    void update(BaseInfo* info) override;
    bool setSelected(bool selected) override;
    bool setEnable(bool enabled) override;
    void updateStyle() override;
    void setTextColor();
    // The title as the text label shows it.
    QString shownText() const;
    QLabel* textLabel() const { return m_text; }

    void postDropEvent(QDropEvent* event) override;
    void postMouseMoveEvent(QMouseEvent* event) override;

    // The clipboard record's action id, instance id, name and controller type.
    QString getActionClip() const;
    QString getActionIDClip() const;
    QString getActionNameClip() const;
    QString getActionTypeClip() const;

    // Sets up the menu's entries for this control; false when there is nothing to offer.
    bool prepareContextMenu();
    // Whether the device supports the copied action, as the menu's Paste and Control+V ask.
    bool clipSupported() const;
    // The end of a move drag that dropped this control's action onto target: the actions swap
    // when target is an enabled dial element.
    void finishMoveDrag(QObject* target);

    Ui_DialLabelWidget* form() const { return m_ui; }
    QMenu* menu() const { return m_menu; }
    bool isDefaultText() const { return m_defaultText; }

public slots:
    void onShowMenu();
    void onCopy();
    void onPaste();
    void onDelete();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Asks whether to replace the control's action; virtual so a host can answer differently.
    virtual bool replaceMessagePopup();
    void parseUrls(const QUrl& url, QString& path, QString& target, QString& icon);

private:
    bool dropCatalogueAction(const QMimeData* mime);
    bool dropFile(const QMimeData* mime);

    Ui_DialLabelWidget* m_ui = nullptr;
    QLabel* m_text = nullptr;        // in m_ui
    RoundPixLabel* m_icon = nullptr;  // in m_ui
    QMenu* m_menu = nullptr;         // child of this label
    bool m_defaultText = true;
    QPoint m_labelPressPos;
};
