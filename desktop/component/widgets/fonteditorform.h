#pragma once

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

// The form of the key-title font editor, written in the shape a form compiler gives.
class Ui_FontEditorClass
{
public:
    QGridLayout *gridLayout = nullptr;
    QCheckBox *show_title = nullptr;
    QGroupBox *groupBox = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *bottom = nullptr;
    QPushButton *center = nullptr;
    QPushButton *top = nullptr;
    QFontComboBox *font = nullptr;
    QToolButton *color = nullptr;
    QSpinBox *font_size = nullptr;

    void setupUi(QWidget *editor)
    {
        if (editor->objectName().isEmpty())
            editor->setObjectName(QStringLiteral("FontEditorClass"));
        editor->resize(362, 103);
        editor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        editor->setBaseSize(0, 0);
        // The owner may rename the editor; its ground is matched by class as well, and painted
        // by the style sheet although it is a plain widget.
        editor->setAttribute(Qt::WA_StyledBackground, true);
        editor->setStyleSheet(QStringLiteral(
            "FontEditor, QWidget#FontEditorClass{background-color: rgb(49, 51, 56); color: #E6E6E6;}\n"
            "QComboBox{border-radius: 2px; color: white; height: 20px; background-color: rgb(30, 30, 30);"
            " font-family: Roboto; font-size: 14px; font-weight: 400; line-height: 22px; padding: 4px;}\n"
            "QComboBox::drop-down{subcontrol-origin: padding; subcontrol-position: top right; width: 15px;"
            " border-top-right-radius: 3px; border-bottom-right-radius: 3px;}\n"
            "QComboBox QAbstractItemView{background-color: rgb(40, 40, 40); color: white; height: 204px;}\n"
            "QComboBox QAbstractItemView::item{height: 20px;}\n"
            "QComboBox QAbstractItemView::item:selected{background-color: #0078FF;}\n"
            "QComboBox::down-arrow{image: url(:/TaveloDeck/resource/Up.png);}"));

        gridLayout = new QGridLayout(editor);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(8);
        gridLayout->setContentsMargins(0, 0, 0, 0);

        show_title = new QCheckBox(editor);
        show_title->setObjectName(QStringLiteral("show_title"));
        show_title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        show_title->setMaximumSize(16777215, 17);
        show_title->setStyleSheet(QStringLiteral("color: #E6E6E6;"));
        gridLayout->addWidget(show_title, 0, 0, 1, 1);

        groupBox = new QGroupBox(editor);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        groupBox->setFlat(true);
        groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        groupBox->setStyleSheet(QStringLiteral("QGroupBox\n{\n\tborder:0px;\n}"));
        horizontalLayout = new QHBoxLayout(groupBox);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        for (QPushButton **button : {&bottom, &center, &top}) {
            *button = new QPushButton(groupBox);
            (*button)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            (*button)->setIconSize(QSize(16, 16));
            (*button)->setCheckable(true);
            (*button)->setChecked(false);
            horizontalLayout->addWidget(*button);
        }
        bottom->setObjectName(QStringLiteral("bottom"));
        center->setObjectName(QStringLiteral("center"));
        top->setObjectName(QStringLiteral("top"));
        gridLayout->addWidget(groupBox, 0, 2, 1, 3);

        font = new QFontComboBox(editor);
        font->setObjectName(QStringLiteral("font"));
        QFont roboto(QStringLiteral("Roboto"));
        roboto.setWeight(QFont::Normal);
        roboto.setItalic(false);
        font->setFont(roboto);
        font->setEditable(false);
        gridLayout->addWidget(font, 1, 0, 1, 5);

        color = new QToolButton(editor);
        color->setObjectName(QStringLiteral("color"));
        color->setMinimumSize(48, 24);
        gridLayout->addWidget(color, 2, 1, 1, 1);

        font_size = new QSpinBox(editor);
        font_size->setObjectName(QStringLiteral("font_size"));
        font_size->setRange(6, 18);
        font_size->setStyleSheet(QStringLiteral("color: #FFFFFF;\nfont-family: PingFang SC;\nfont-size: 14px;"
                                                "\nfont-style: normal;\nfont-weight: 500;\nline-height: 16px;"));
        font_size->setAttribute(Qt::WA_MacShowFocusRect, false);
        gridLayout->addWidget(font_size, 2, 0, 1, 1);

        retranslateUi(editor);
    }

    void retranslateUi(QWidget *editor)
    {
        editor->setWindowTitle(QCoreApplication::translate("FontEditorClass", "FontEditor"));
        show_title->setText(QCoreApplication::translate("FontEditorClass", "显示标题"));
        bottom->setToolTip(QCoreApplication::translate("FontEditorClass", "底部对齐"));
        center->setToolTip(QCoreApplication::translate("FontEditorClass", "居中对齐"));
        top->setToolTip(QCoreApplication::translate("FontEditorClass", "顶部对齐"));
    }
};
