#pragma once

#include "baseeditor.h"
#include "editorform.h"

#include <QMetaObject>

#include <functional>

class CustomLineEdit;
class QButtonGroup;
class QDialog;
class QFrame;
class QRadioButton;
class QScrollArea;
class QToolButton;

// Editor of a deck's wide status key ("small window"): which content the status screen shows
// ("SmallViewMode") and its background image (the icon of state 0).
class SystemSmallWindowsEditor : public BaseEditor
{
    Q_OBJECT
public:
    // Makes the custom-icon dialog in which the user places a background: a dialog with the
    // signal sigSaveImage(QString) and the slots setImage(QString) and setGifProcessing(bool).
    // type is the dialog's image kind (4, the wide status image).
    using IconDialogFactory = std::function<QDialog*(QWidget* parent, int type)>;
    static void setIconDialogFactory(IconDialogFactory factory);

    explicit SystemSmallWindowsEditor(QWidget* parent = nullptr);

    void setupLayoutProcessor(LayoutProcessor* processor) override;
    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;
    QSize gifRectSize() const override;
    int gifSize() const override;
    int getCustomIconWidgetType() const override;
    QString scaledImg(const QString& path) const override;

    // Hides the modes the model ("Q310", "Q310H") and the firmware variant ("01") do not
    // support.
    void updateUI(const QString& deviceType, const QString& solutionCode);
    QString model() const { return m_model; }
    QString solutionCode() const { return m_solutionCode; }
    // The checked mode.
    int shownChoice() const;
    // The background path the field shows.
    QString backgroundJson() const;
    bool isKnobWarningShown() const;

    void setFileChooser(EditorForm::FileChooser chooser) { m_chooseFiles = std::move(chooser); }
    // Where a user's choice of mode is recorded for usage statistics.
    void setModeRecorder(std::function<void(int mode)> recorder) { m_recordMode = std::move(recorder); }

public slots:
    void OnOpenImgFile();
    void OnSetShowSmallWindows(int id);
    void UpdateJsonForSmallWindow(const QString& imagePath);
    void selectSmallWindowMode(int id);
    // Prepares a chosen image (scaled, or a GIF as it is) and stores it as the background.
    void updateBackgroundImage(const QString& path);

signals:
    void SignShowSmallWindows(int id);

private slots:
    void updateViewMode();
    void updateIconPath(int state);
    void onButtonIdClicked(int id);
    void updateScrollValue();

private:
    void setRadioButtonChecked(int id);
    void refreshKnobWarning();
    QDialog* iconDialog();

    static IconDialogFactory s_iconDialogFactory;

    QString m_model;
    QString m_solutionCode;
    CustomLineEdit* m_filePath = nullptr;
    QToolButton* m_imageButton = nullptr;
    QScrollArea* m_modeArea = nullptr;
    QButtonGroup* m_group = nullptr;
    QFrame* m_warning = nullptr;
    QDialog* m_iconDialog = nullptr;
    int m_lastRecordedMode = -1;
    QMetaObject::Connection m_paramConnection;
    QMetaObject::Connection m_iconConnection;
    EditorForm::FileChooser m_chooseFiles = &EditorForm::chooseWithDialog;
    std::function<void(int mode)> m_recordMode;
};
