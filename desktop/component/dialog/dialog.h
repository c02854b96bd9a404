#pragma once

#include "stylesheetdata.h"

#include <QDialog>
#include <QMap>

class QBorderWidget;
class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The kind of a dialog, fixed at construction; callers throughout the application pass these
// numbers.
enum DialogType : int {
    DialogNone = 0,
    DialogRenamePreset = 2,
    DialogSavePreset = 3,
    DialogBluetoothOff = 6,
    DialogDeleteEntry = 7,
    DialogNewVersion = 8,
    DialogLoadFailed = 9,
    DialogNoticeMarket = 10,
    DialogNotice = 11,
    DialogQuestion = 12,
    DialogCallerQuestion = 13,
    DialogQuitWhileDownloading = 14,
    DialogQuitWhileFlashing = 15,
    DialogQuitWithoutSaving = 16,
    DialogQuestionWithCheckBox = 17,
    ToastSaved = 20,
    ToastDeleted = 21,
    ToastImportFailed = 22,
    ToastText = 23,
    DialogUpdateProgress = 26,
    DialogClockOffline = 28,
};

// Stored by the dialogs, never read.
enum ToastLayout : int {
    ToastLayoutDefault = 0,
    ToastLayoutStandard = 1,
};

// One text check of an input dialog: true when the text passes.
class ICheckable
{
public:
    virtual ~ICheckable() = default;
    virtual bool checkString(const QString &text) = 0;
};

// Common frame of the application's own dialogs and notices: a frameless translucent window
// whose visible content is one painted rounded panel, and building blocks (title, content, icon,
// input field, tips, buttons, progress row) that each subclass places in its own order.
class BaseDialog : public QDialog, public ICheckable
{
    Q_OBJECT
public:
    explicit BaseDialog(QWidget *parent = nullptr, DialogType type = DialogNone,
                        ToastLayout layout = ToastLayoutDefault);

    DialogType dialogType() const { return m_type; }

    virtual void setDialogTitle(const QString &title);
    virtual void setContent(const QString &content);
    void setConfirmText(const QString &text);
    void setCancelText(const QString &text);
    void setIcon(const QIcon &icon);

    void setContainerBackgroundColor(const QString &color);
    void setContainerBorderColor(const QString &color);
    void setContainerBorderWidth(int width);
    void setContainerBorderRadius(int radius);

    void setTitleColor(const QString &color);
    void setTitleFontSize(int size);
    void setContentColor(const QString &color);
    void setContentFontSize(int size);

    StyleSheetData *getStyleSheetData(QWidget *widget) const;
    void addSpacing(int spacing);
    void enableInputCheck(bool enable);

    QLabel *getTitleLabel() const { return m_titleLabel; }
    QLabel *getContentLabel() const { return m_contentLabel; }
    QLabel *getIconLabel() const { return m_iconLabel; }
    QLineEdit *getInputField() const { return m_inputField; }
    QLabel *getInputTips() const { return m_inputTips; }
    QPushButton *getConfirmButton() const { return m_confirmButton; }
    QPushButton *getCancelButton() const { return m_cancelButton; }
    QBorderWidget *getContainer() const { return m_container; }
    QVBoxLayout *getFrameLayout() const { return m_frameLayout; }

public slots:
    bool checkString(const QString &text) override;

protected:
    virtual void createLayout();
    virtual void setupStyle();
    virtual QLabel *createTitleLabel();
    virtual QLabel *createContentLabel();
    virtual QLabel *createIconLabel();
    virtual QLineEdit *createInputField();
    virtual QLabel *createInputTips();
    virtual QPushButton *createConfirmButton();
    virtual QPushButton *createCancelButton();
    virtual QHBoxLayout *createProgressLayout();

    // Applies the record's style sheet to the widget and enters the pair in the style map.
    void applyStyle(QWidget *widget, StyleSheetData *record);
    // Fits a label to text shown as HTML: measures the wrapped height, gives the label
    // lines × lineHeight and grows or shrinks the window by the label's change. Returns the
    // measured text height.
    int fitLabelHeight(QLabel *label, const StyleSheetData &record, const QString &plainText,
                       int lineHeight);
    QVBoxLayout *outerLayout() const { return m_outerLayout; }
    QHBoxLayout *buttonRow() const { return m_buttonRow; }

    const DialogType m_type;
    const ToastLayout m_toastLayout;

private:
    QHBoxLayout *ensureButtonRow();

    QVBoxLayout *m_outerLayout = nullptr;
    QBorderWidget *m_container = nullptr;
    QVBoxLayout *m_frameLayout = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLineEdit *m_inputField = nullptr;
    QLabel *m_inputTips = nullptr;
    QPushButton *m_confirmButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QHBoxLayout *m_progressRow = nullptr;

protected:
    StyleSheetData m_titleStyle;
    StyleSheetData m_contentStyle;
    StyleSheetData m_inputStyle;
    StyleSheetData m_tipsStyle;
    StyleSheetData m_confirmStyle;
    StyleSheetData m_cancelStyle;

private:
    QMap<QWidget *, StyleSheetData *> m_styleMap;
    QMetaObject::Connection m_inputCheckConnection;
};
