/*
 * Builds the widget tree of a two-column form and fills in its texts. The left column holds a list
 * with two buttons below it; the right one holds a settings frame and a hint block laid over the
 * same grid cells. setupUi creates everything and ends by calling retranslateUi, which can be
 * called again later to renew the texts. Behaviour such as signal connections is left to the user
 * of the form, who reaches the parts through the public pointers.
 */
#pragma once

#include "customcombobox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

// The form of the profile management panel, written in the shape a form compiler gives. The
// text buttons and the check box come from factories, so the settings window can hand in its own
// styled kinds; the defaults are plain Qt widgets with a pointing-hand cursor.
class Ui_ProfileWidget
{
public:
    using ButtonFactory = std::function<QPushButton*(QWidget*)>;
    using CheckBoxFactory = std::function<QCheckBox*(QWidget*)>;

    // All pointers are null until setupUi has run. The widgets belong to their Qt parents and the
    // layouts to the widget or layout they are put in, so nothing here deletes them.
    QGridLayout* gridLayout_3 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QComboBox* comboBox_device = nullptr;
    QListWidget* listWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* pushButton_remove = nullptr;
    QPushButton* pushButton = nullptr;
    QFrame* frame = nullptr;
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_3 = nullptr;
    CustomComboBox* comboBox = nullptr;
    QCheckBox* checkBox = nullptr;
    QLabel* label_des1 = nullptr;
    QLabel* label_des2 = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* widget_placeholder = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_config_tutorial = nullptr;

    // Both factories must be set and return a widget: calling an empty std::function throws, and
    // the results are used at once without a null check. Call this once per form, since a widget
    // takes only one layout.
    void setupUi(QWidget* form, const ButtonFactory& makeButton, const CheckBoxFactory& makeCheckBox)
    {
        // A name the caller has already given is kept, so style sheets and lookups that use it go
        // on working.
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("ProfileWidget"));
        form->resize(720, 516);
        form->setMouseTracking(true);

        gridLayout_3 = new QGridLayout(form);
        gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
        gridLayout_3->setHorizontalSpacing(16);
        gridLayout_3->setVerticalSpacing(0);
        gridLayout_3->setContentsMargins(0, 0, 0, 0);

        // Created without a parent; it gets one when it is added to the grid below.
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(16);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        comboBox_device = new QComboBox(form);
        comboBox_device->setObjectName(QStringLiteral("comboBox_device"));
        // Hidden widgets take no room in a layout, so the list starts at the very top until this
        // box is shown.
        comboBox_device->setEnabled(false);
        comboBox_device->setVisible(false);
        verticalLayout->addWidget(comboBox_device);

        listWidget = new QListWidget(form);
        listWidget->setObjectName(QStringLiteral("listWidget"));
        // A right click now emits customContextMenuRequested, and the menu itself has to come from
        // whoever connects to that signal.
        listWidget->setContextMenuPolicy(Qt::CustomContextMenu);
        // Several rows can be selected at once with Ctrl or Shift, so code acting on the selection
        // must expect more than one.
        listWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
        listWidget->setMovement(QListView::Static);
        listWidget->setFlow(QListView::TopToBottom);
        listWidget->setWrapping(false);
        listWidget->setSpacing(0);
        // Setting the view mode adjusts only those list properties that were not set explicitly,
        // so the movement, flow and wrapping chosen above stay.
        listWidget->setViewMode(QListView::ListMode);
        // Wrapped text can make rows differ in height, so each must be measured by itself.
        listWidget->setUniformItemSizes(false);
        listWidget->setWordWrap(true);
        verticalLayout->addWidget(listWidget);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(32);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        pushButton_remove = makeButton(form);
        pushButton_remove->setObjectName(QStringLiteral("pushButton_remove"));
        pushButton_remove->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/DeleteProfile.svg")));
        pushButton_remove->setIconSize(QSize(20, 20));
        horizontalLayout->addWidget(pushButton_remove);
        pushButton = makeButton(form);
        pushButton->setObjectName(QStringLiteral("pushButton"));
        pushButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/Import.svg")));
        pushButton->setIconSize(QSize(20, 20));
        horizontalLayout->addWidget(pushButton);
        // The expanding spacer takes the spare width and keeps both buttons at the left.
        horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addLayout(horizontalLayout);
        // Row 0, column 0, spanning two rows and one column.
        gridLayout_3->addLayout(verticalLayout, 0, 0, 2, 1);

        frame = new QFrame(form);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::NoFrame);
        gridLayout = new QGridLayout(frame);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setVerticalSpacing(16);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setSpacing(8);
        label_3 = new QLabel(frame);
        label_3->setObjectName(QStringLiteral("label_3"));
        label_3->setMinimumWidth(48);
        horizontalLayout_2->addWidget(label_3);
        comboBox = new CustomComboBox(frame);
        comboBox->setObjectName(QStringLiteral("comboBox"));
        horizontalLayout_2->addWidget(comboBox);
        // Index 1 is the combo box: it takes the spare width, while the label keeps at least 48
        // px.
        horizontalLayout_2->setStretch(1, 1);
        gridLayout->addLayout(horizontalLayout_2, 0, 0, 1, 1);
        checkBox = makeCheckBox(frame);
        checkBox->setObjectName(QStringLiteral("checkBox"));
        checkBox->setFixedHeight(20);
        checkBox->setChecked(false);
        gridLayout->addWidget(checkBox, 1, 0, 1, 1);
        label_des1 = new QLabel(frame);
        label_des1->setObjectName(QStringLiteral("label_des1"));
        label_des1->setWordWrap(true);
        gridLayout->addWidget(label_des1, 2, 0, 1, 1);
        label_des2 = new QLabel(frame);
        label_des2->setObjectName(QStringLiteral("label_des2"));
        label_des2->setWordWrap(true);
        // An explicit hide outlasts the showing of the parent, so this label appears only after
        // its own setVisible(true).
        label_des2->setVisible(false);
        gridLayout->addWidget(label_des2, 3, 0, 1, 1);
        // The spacer in row 4 takes up the spare height and holds the rows above it at the top.
        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 1);
        // The frame fills the whole right column, and the hint block added later is given the same
        // cells. Neither is hidden here; which one shows is up to the code using the form.
        gridLayout_3->addWidget(frame, 0, 1, 2, 1);

        widget = new QWidget(form);
        widget->setObjectName(QStringLiteral("widget"));
        // The two parts need at least 20 + 16 + 20 = 56 px, which leaves 40 px for a hint that
        // wraps.
        widget->setFixedHeight(96);
        verticalLayout_3 = new QVBoxLayout(widget);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(16);
        verticalLayout_3->setContentsMargins(0, 0, 0, 0);
        widget_placeholder = new QWidget(widget);
        widget_placeholder->setObjectName(QStringLiteral("widget_placeholder"));
        widget_placeholder->setMinimumHeight(20);
        verticalLayout_4 = new QVBoxLayout(widget_placeholder);
        verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
        verticalLayout_4->setContentsMargins(0, 0, 0, 0);
        label_4 = new QLabel(widget_placeholder);
        label_4->setObjectName(QStringLiteral("label_4"));
        label_4->setAlignment(Qt::AlignCenter);
        label_4->setWordWrap(true);
        verticalLayout_4->addWidget(label_4);
        verticalLayout_3->addWidget(widget_placeholder);
        label_config_tutorial = new QLabel(widget);
        label_config_tutorial->setObjectName(QStringLiteral("label_config_tutorial"));
        label_config_tutorial->setMinimumHeight(20);
        label_config_tutorial->setAlignment(Qt::AlignCenter);
        label_config_tutorial->setCursor(Qt::PointingHandCursor);
        // The text is an HTML link. Fixing the format means it is parsed as such without Qt having
        // to guess from the content.
        label_config_tutorial->setTextFormat(Qt::RichText);
        verticalLayout_3->addWidget(label_config_tutorial);
        // Without the vertical centring, this block of fixed height would not be sure of sitting
        // in the middle of the column.
        gridLayout_3->addWidget(widget, 0, 1, 2, 1, Qt::AlignVCenter);

        // Equal stretches share the width: at 720 px, less the spacing of 16, each column gets
        // 352, as long as the minimum sizes allow it.
        gridLayout_3->setColumnStretch(0, 1);
        gridLayout_3->setColumnStretch(1, 1);

        // This must come last, because it writes to widgets created above.
        retranslateUi(form);
    }

    // Only texts are set here, so it can run again after a language change without touching layout
    // or state.
    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ProfileWidget", "Form"));
        // Translations are looked up by the context "ProfileWidget" together with the source text;
        // changing either loses the match in existing catalogues.
        pushButton_remove->setText(QCoreApplication::translate("ProfileWidget", "删除"));
        pushButton->setText(QCoreApplication::translate("ProfileWidget", "导入"));
        label_3->setText(QCoreApplication::translate("ProfileWidget", "应用程序"));
        checkBox->setText(QCoreApplication::translate("ProfileWidget", "将此文件设置为默认预设文件"));
        label_des1->setText(QCoreApplication::translate(
            "ProfileWidget", "如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。"));
        // Every call empties this label, so a text put there at run time has to be set again
        // afterwards.
        label_des2->setText(QString());
        label_4->setText(QCoreApplication::translate("ProfileWidget", "请从左侧列表选择一个预设文件"));
        // The "#" target leads to no page. QLabel does not open links by itself by default but
        // emits linkActivated with "#", which is where a handler can step in.
        label_config_tutorial->setText(QCoreApplication::translate(
            "ProfileWidget",
            "<a href=\"#\" style=\"color:#00FFE6; text-decoration:underline;\">配置教程</a>"));
    }
};
