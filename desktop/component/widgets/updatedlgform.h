/*
 * Builds the widget tree of the update dialog and keeps a pointer to each part, so that updatedlg
 * can restyle, hide and relabel them. setupUi runs once from the dialog's constructor: it fixes
 * the size, creates and names the widgets, lays them out in a grid, fills in the texts and at the
 * end connects the dialog's slots by object name. The names given here therefore decide which
 * click reaches which slot, and several sizes are relied on again in updatedlg.
 */
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebEngineView>

// The update dialog's form: logo, headline, body and progress bar above the release notes (a
// button that opens them, in their place until then), and the row of skip, remind-later and
// install buttons.
class Ui_updatedlg
{
public:
    // Null until setupUi has run. The dialog owns the widgets and layouts through Qt's parent
    // tree, so deleting this form object frees none of them.
    QGridLayout *gridLayout = nullptr;
    QLabel *lb_img = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *lb_title = nullptr;
    QLabel *lb_context = nullptr;
    QProgressBar *progressBar = nullptr;
    QStackedWidget *notesStack = nullptr;
    QWidget *notesPlaceholder = nullptr;
    QPushButton *pbtn_notes = nullptr;
    QWebEngineView *webEngineView = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pbtn_close = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *pbtn_close2 = nullptr;
    QPushButton *pbtn_download = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("updatedlg"));
        dialog->resize(800, 600);
        dialog->setMinimumSize(800, 600);
        // Equal minimum and maximum pin the size; updatedlg reads it back through size() as the
        // size it wants.
        dialog->setMaximumSize(800, 600);
        dialog->setStyleSheet(QStringLiteral("color:rgb(0, 0, 0);"));

        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setHorizontalSpacing(22);
        const QMargins margins = gridLayout->contentsMargins();
        // The side margins, like the spacing of 22, are repeated in updatedlg::fitTextsToWidth: 18
        // + 64 + 22 + 698 + 18 = 820, 20 more than the 800 available, so the progress bar becomes
        // 678 wide. Change both places together.
        gridLayout->setContentsMargins(18, 18, 18, margins.bottom());

        lb_img = new QLabel(dialog);
        lb_img->setObjectName(QStringLiteral("lb_img"));
        lb_img->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        gridLayout->addWidget(lb_img, 0, 0, 4, 1);

        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(16);
        const QMargins inner = verticalLayout->contentsMargins();
        verticalLayout->setContentsMargins(inner.left(), 0, inner.right(), inner.bottom());
        lb_title = new QLabel(dialog);
        lb_title->setObjectName(QStringLiteral("lb_title"));
        lb_title->setMinimumWidth(698);
        verticalLayout->addWidget(lb_title);
        lb_context = new QLabel(dialog);
        lb_context->setObjectName(QStringLiteral("lb_context"));
        lb_context->setMinimumWidth(698);
        verticalLayout->addWidget(lb_context);
        progressBar = new QProgressBar(dialog);
        progressBar->setObjectName(QStringLiteral("progressBar"));
        progressBar->setMinimumWidth(698);
        progressBar->setValue(0);
        verticalLayout->addWidget(progressBar);
        gridLayout->addLayout(verticalLayout, 0, 1, 3, 2);

        notesStack = new QStackedWidget(dialog);
        notesStack->setObjectName(QStringLiteral("notesStack"));
        // updatedlg takes this height as its starting point on a low screen: with 500 of the 600
        // pixels left, 428 shrinks to 328, but never below 120. The web view's equal minimum has
        // to shrink along with it, or it would hold the stack open.
        notesStack->setMinimumSize(668, 428);
        notesPlaceholder = new QWidget(notesStack);
        notesPlaceholder->setObjectName(QStringLiteral("notesPlaceholder"));
        auto *placeholderLayout = new QVBoxLayout(notesPlaceholder);
        placeholderLayout->addStretch();
        pbtn_notes = new QPushButton(notesPlaceholder);
        pbtn_notes->setObjectName(QStringLiteral("pbtn_notes"));
        placeholderLayout->addWidget(pbtn_notes, 0, Qt::AlignHCenter);
        placeholderLayout->addStretch();
        // The first page added becomes the current one, so the placeholder shows until
        // on_pbtn_notes_clicked switches to the web view.
        notesStack->addWidget(notesPlaceholder);
        webEngineView = new QWebEngineView(notesStack);
        webEngineView->setObjectName(QStringLiteral("webEngineView"));
        webEngineView->setMinimumSize(668, 428);
        webEngineView->setUrl(QUrl(QStringLiteral("about:blank")));
        notesStack->addWidget(webEngineView);
        gridLayout->addWidget(notesStack, 6, 1, 1, 4);

        widget = new QWidget(dialog);
        widget->setObjectName(QStringLiteral("widget"));
        horizontalLayout = new QHBoxLayout(widget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        pbtn_close = new QPushButton(widget);
        pbtn_close->setObjectName(QStringLiteral("pbtn_close"));
        horizontalLayout->addWidget(pbtn_close);
        // Takes up the spare width, keeping the skip button at the left and the other two at the
        // right.
        horizontalSpacer = new QSpacerItem(377, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        pbtn_close2 = new QPushButton(widget);
        pbtn_close2->setObjectName(QStringLiteral("pbtn_close2"));
        horizontalLayout->addWidget(pbtn_close2);
        pbtn_download = new QPushButton(widget);
        pbtn_download->setObjectName(QStringLiteral("pbtn_download"));
        horizontalLayout->addWidget(pbtn_download);
        gridLayout->addWidget(widget, 7, 1, 1, 4);

        retranslateUi(dialog);
        // Must follow the creation and naming of the buttons, as it matches names such as
        // pbtn_close2 to on_pbtn_close2_clicked. An additional explicit connect would run the slot
        // twice per click.
        QMetaObject::connectSlotsByName(dialog);
    }

    // Calling this again later would put the placeholder texts back over those updatedlg has set.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("updatedlg", "Dialog"));
        lb_img->setText(QCoreApplication::translate("updatedlg", "TextLabel"));
        lb_title->setText(QCoreApplication::translate("updatedlg", "TextLabel"));
        lb_context->setText(QCoreApplication::translate("updatedlg", "TextLabel"));
        pbtn_notes->setText(QCoreApplication::translate("updatedlg", "查看更新内容"));
        pbtn_close->setText(QCoreApplication::translate("updatedlg", "跳过此版本"));
        pbtn_close2->setText(QCoreApplication::translate("updatedlg", "稍后提示"));
        // The label doubles as state: on_pbtn_download_clicked closes the dialog on 取消 or 完成, and
        // with this text goes on to the download.
        pbtn_download->setText(QCoreApplication::translate("updatedlg", "安装更新"));
    }
};

namespace Ui {
using updatedlg = Ui_updatedlg;
}
