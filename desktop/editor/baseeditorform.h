/*
 * Builds the fixed widget tree of the editor frame and keeps a pointer to each part. setupUi
 * stacks the sections from top to bottom: title bar, dividing line, missing plug-in notice, body
 * and unsupported device notice; it ends with retranslateUi, which fills in the texts. The notices
 * and the body are all created here without being hidden, so the frame's own code has to choose
 * which one shows. The pointers are null until setupUi has run, and the widgets belong to their Qt
 * parents, so nothing is deleted here.
 */
#pragma once

#include "itembeanbuttoneditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

// The form of the editor frame, written in the shape a form compiler gives.
class Ui_BaseEditorClass
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* title_bar = nullptr;
    QHBoxLayout* titleBarLayout = nullptr;
    QLabel* lab_group = nullptr;
    // Holds only the colon between the group and the action name.
    QLabel* label = nullptr;
    QLabel* lab_action = nullptr;
    QToolButton* del_action = nullptr;
    // The dividing line under the title bar.
    QWidget* widget = nullptr;
    // The missing plug-in notice with its button.
    QWidget* widget_6 = nullptr;
    QVBoxLayout* missingLayout = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* pushButton = nullptr;
    // The body, with the preview column on the left and the title row and form on the right.
    QWidget* widget_2 = nullptr;
    QHBoxLayout* bodyLayout = nullptr;
    QWidget* widget_3 = nullptr;
    QVBoxLayout* leftLayout = nullptr;
    ItemBeanButtonEditor* icon_preview = nullptr;
    QLabel* laTip = nullptr;
    QGroupBox* state_group = nullptr;
    QHBoxLayout* stateLayout = nullptr;
    QRadioButton* state_0 = nullptr;
    QRadioButton* state_1 = nullptr;
    QRadioButton* state_2 = nullptr;
    QRadioButton* state_3 = nullptr;
    QWidget* widget_4 = nullptr;
    QVBoxLayout* rightLayout = nullptr;
    QWidget* widget_title = nullptr;
    QHBoxLayout* titleRowLayout = nullptr;
    QLabel* title_label = nullptr;
    // Shares the title row with textEdit; only textEdit gets the placeholder and the spare width.
    QLineEdit* title_edit = nullptr;
    QPlainTextEdit* textEdit = nullptr;
    QPushButton* title_popup = nullptr;
    QCheckBox* link_all_states = nullptr;
    // Gets no layout here; the form of the concrete editor is put into it from outside.
    QWidget* sub_editor_panel = nullptr;
    // The notice for a device the plug-in does not serve.
    QWidget* no_support_widget = nullptr;
    QHBoxLayout* noSupportLayout = nullptr;
    QLabel* no_support_label = nullptr;

    void setupUi(QWidget* editor)
    {
        // A name given beforehand is kept, but the style rule for "QWidget#BaseEditorClass" below
        // then no longer matches the editor. The other rules go by widget type and still apply.
        if (editor->objectName().isEmpty())
            editor->setObjectName(QStringLiteral("BaseEditorClass"));
        // One form look for every editor: the same type size for labels and fields, and every
        // text field framed alike, its text where a single line sits (not at the top).
        editor->setStyleSheet(QStringLiteral(
            "QWidget{font-family: \"Source Han Sans SC\";}\n"
            "QWidget#BaseEditorClass{color: #E6E6E6;}\n"
            "QLabel{color: #E6E6E6; font-size: 12px;}\n"
            "QLineEdit, QPlainTextEdit{background-color: rgb(24, 25, 27); color: white; border: 1px solid #3A3A3C;"
            " border-radius: 2px; font-size: 12px;}\n"
            "QLineEdit{min-height: 30px; padding: 0px 6px;}\n"
            "QPlainTextEdit{padding-top: 4px;}\n"
            "QComboBox{font-size: 12px;}\n"
            "QCheckBox{color: #E6E6E6; font-size: 12px; spacing: 8px;}\n"
            "QCheckBox::indicator{width: 16px; height: 16px;}\n"
            "QCheckBox::indicator:unchecked{image: url(:/resource/images/option_off.svg);}\n"
            "QCheckBox::indicator:checked{image: url(:/resource/images/option_on.svg);}"));

        verticalLayout = new QVBoxLayout(editor);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        // No outer margins, so the dividing line runs from edge to edge; the title bar and the
        // body bring their own.
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        title_bar = new QWidget(editor);
        title_bar->setObjectName(QStringLiteral("title_bar"));
        titleBarLayout = new QHBoxLayout(title_bar);
        titleBarLayout->setContentsMargins(12, 0, 12, 0);
        titleBarLayout->setSpacing(0);
        lab_group = new QLabel(title_bar);
        // Neither this label nor lab_action gets a text here; both stay empty until the action's
        // names are set.
        lab_group->setObjectName(QStringLiteral("lab_group"));
        titleBarLayout->addWidget(lab_group);
        label = new QLabel(title_bar);
        label->setObjectName(QStringLiteral("label"));
        titleBarLayout->addWidget(label);
        lab_action = new QLabel(title_bar);
        lab_action->setObjectName(QStringLiteral("lab_action"));
        titleBarLayout->addWidget(lab_action);
        // Takes the free width, which keeps the names at the left and the delete button at the
        // right edge.
        titleBarLayout->addStretch();
        del_action = new QToolButton(title_bar);
        del_action->setObjectName(QStringLiteral("del_action"));
        del_action->setMaximumSize(18, 18);
        del_action->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/Delete.svg")));
        // Drawn flat until the mouse is over it.
        del_action->setAutoRaise(true);
        titleBarLayout->addWidget(del_action);
        verticalLayout->addWidget(title_bar);

        widget = new QWidget(editor);
        widget->setObjectName(QStringLiteral("widget"));
        // A plain widget of fixed height with a background colour serves as the line; without the
        // fixed height the layout could stretch it.
        widget->setFixedHeight(1);
        widget->setStyleSheet(QStringLiteral("background-color: rgb(65, 65, 65);"));
        verticalLayout->addWidget(widget);

        widget_6 = new QWidget(editor);
        widget_6->setObjectName(QStringLiteral("widget_6"));
        missingLayout = new QVBoxLayout(widget_6);
        label_2 = new QLabel(widget_6);
        label_2->setObjectName(QStringLiteral("label_2"));
        label_2->setAlignment(Qt::AlignCenter);
        missingLayout->addWidget(label_2);
        pushButton = new QPushButton(widget_6);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        pushButton->setMinimumSize(124, 32);
        // The alignment keeps the button at its own width; without it the layout would stretch it
        // across the notice.
        missingLayout->addWidget(pushButton, 0, Qt::AlignHCenter);
        verticalLayout->addWidget(widget_6);

        widget_2 = new QWidget(editor);
        widget_2->setObjectName(QStringLiteral("widget_2"));
        bodyLayout = new QHBoxLayout(widget_2);
        // The right margin is left out so that the form can reach the edge of the panel. The title
        // row makes up for it with a margin of 12 of its own.
        bodyLayout->setContentsMargins(12, 12, 0, 12);

        widget_3 = new QWidget(widget_2);
        widget_3->setObjectName(QStringLiteral("widget_3"));
        leftLayout = new QVBoxLayout(widget_3);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        icon_preview = new ItemBeanButtonEditor(widget_3);
        icon_preview->setObjectName(QStringLiteral("icon_preview"));
        icon_preview->setMinimumSize(78, 78);
        // Here a click on the key must not leave it in a pressed state.
        icon_preview->setCheckable(false);
        leftLayout->addWidget(icon_preview, 0, Qt::AlignHCenter);
        laTip = new QLabel(widget_3);
        laTip->setObjectName(QStringLiteral("laTip"));
        laTip->setAlignment(Qt::AlignCenter);
        leftLayout->addWidget(laTip);
        state_group = new QGroupBox(widget_3);
        state_group->setObjectName(QStringLiteral("state_group"));
        stateLayout = new QHBoxLayout(state_group);
        stateLayout->setContentsMargins(0, 0, 0, 0);
        // The four buttons share one parent, so checking one unchecks the others by Qt's default
        // for radio buttons. They carry no text.
        state_0 = new QRadioButton(state_group);
        state_0->setObjectName(QStringLiteral("state_0"));
        stateLayout->addWidget(state_0);
        state_1 = new QRadioButton(state_group);
        state_1->setObjectName(QStringLiteral("state_1"));
        stateLayout->addWidget(state_1);
        state_2 = new QRadioButton(state_group);
        state_2->setObjectName(QStringLiteral("state_2"));
        stateLayout->addWidget(state_2);
        state_3 = new QRadioButton(state_group);
        state_3->setObjectName(QStringLiteral("state_3"));
        stateLayout->addWidget(state_3);
        leftLayout->addWidget(state_group);
        // Keeps the preview, tip and states together at the top when the form beside them is
        // taller.
        leftLayout->addStretch();
        bodyLayout->addWidget(widget_3);

        widget_4 = new QWidget(widget_2);
        widget_4->setObjectName(QStringLiteral("widget_4"));
        rightLayout = new QVBoxLayout(widget_4);
        rightLayout->setContentsMargins(0, 0, 0, 0);
        widget_title = new QWidget(widget_4);
        widget_title->setObjectName(QStringLiteral("widget_title"));
        titleRowLayout = new QHBoxLayout(widget_title);
        titleRowLayout->setContentsMargins(12, 0, 12, 0);
        title_label = new QLabel(widget_title);
        title_label->setObjectName(QStringLiteral("title_label"));
        // Right-aligned, so the text ends next to the field however wide the label is made to line
        // up with the form below.
        title_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        titleRowLayout->addWidget(title_label);
        title_edit = new QLineEdit(widget_title);
        title_edit->setObjectName(QStringLiteral("title_edit"));
        titleRowLayout->addWidget(title_edit);
        textEdit = new QPlainTextEdit(widget_title);
        textEdit->setObjectName(QStringLiteral("textEdit"));
        // Titles may hold line breaks, never tabs: Tab moves on, as in every other field.
        textEdit->setTabChangesFocus(true);
        // One line to begin with, level with the font button, which is also 32 high. The limit has
        // to be raised for a title of several lines to show.
        textEdit->setMaximumHeight(32);
        // With no scroll bars, lines beyond the height of the box would be out of sight, so the
        // height has to follow the text.
        textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The stretch factor gives this box the free width of the row, while the font button keeps
        // its fixed size.
        titleRowLayout->addWidget(textEdit, 1);
        title_popup = new QPushButton(widget_title);
        title_popup->setObjectName(QStringLiteral("title_popup"));
        title_popup->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/font.svg")));
        title_popup->setFixedSize(32, 32);
        titleRowLayout->addWidget(title_popup);
        link_all_states = new QCheckBox(widget_title);
        link_all_states->setObjectName(QStringLiteral("link_all_states"));
        // Hidden explicitly, so it stays hidden when the frame is shown; code that needs it must
        // show it itself.
        link_all_states->hide();
        titleRowLayout->addWidget(link_all_states);
        rightLayout->addWidget(widget_title);
        sub_editor_panel = new QWidget(widget_4);
        sub_editor_panel->setObjectName(QStringLiteral("sub_editor_panel"));
        rightLayout->addWidget(sub_editor_panel);
        // Free height collects below the form instead of pulling its rows apart.
        rightLayout->addStretch();
        // Only the right column has a stretch factor, so a wider panel widens the form and not the
        // preview column.
        bodyLayout->addWidget(widget_4, 1);
        verticalLayout->addWidget(widget_2);

        no_support_widget = new QWidget(editor);
        no_support_widget->setObjectName(QStringLiteral("no_support_widget"));
        no_support_widget->setMinimumHeight(10);
        noSupportLayout = new QHBoxLayout(no_support_widget);
        no_support_label = new QLabel(no_support_widget);
        no_support_label->setObjectName(QStringLiteral("no_support_label"));
        no_support_label->setAlignment(Qt::AlignCenter);
        no_support_label->setStyleSheet(QStringLiteral("color: grey;"));
        noSupportLayout->addWidget(no_support_label);
        verticalLayout->addWidget(no_support_widget);
        // Keeps whichever section is showing at the top, also when the tall body is hidden.
        verticalLayout->addStretch();

        // Must come last, since it writes into widgets created above.
        retranslateUi(editor);
    }

    // Sets the texts only, so it can be called again after a change of language, but not before
    // setupUi. The context "BaseEditorClass" and the source text together are the key of a
    // translation: changing either one loses the translated text.
    void retranslateUi(QWidget*)
    {
        label->setText(QCoreApplication::translate("BaseEditorClass", "："));
        label_2->setText(QCoreApplication::translate("BaseEditorClass", "此动作缺少插件"));
        pushButton->setText(QCoreApplication::translate("BaseEditorClass", "马上查看"));
        // Not passed through the translator, so it reads the same in every language.
        laTip->setText(QStringLiteral("458*196"));
        title_label->setText(QCoreApplication::translate("BaseEditorClass", "标题："));
        textEdit->setPlaceholderText(QCoreApplication::translate("BaseEditorClass", "请输入标题"));
        no_support_label->setText(QCoreApplication::translate("BaseEditorClass", "该设备不支持此插件"));
    }
};
