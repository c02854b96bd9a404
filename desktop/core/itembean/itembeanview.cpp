#include "itembeanview.h"

#include "itembeanprofile.h"
#include "ui_itembeanview.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace {
const QString kEmpty;
}

ItemBeanView::ItemBeanView(QWidget* parent) : QRadioButton(parent), m_ui(new Ui_ItemBeanView)
{
    m_ui->setupUi(this);
    setupUI();
}

ItemBeanView::~ItemBeanView()
{
    delete m_ui;
}

QJsonObject& ItemBeanView::defaultFont()
{
    static QJsonObject font;
    return font;
}

void ItemBeanView::SetDefaultFont(const QJsonObject& font)
{
    defaultFont() = font;
}

QJsonObject ItemBeanView::GetDefaultFont()
{
    return defaultFont();
}

void ItemBeanView::setupUI()
{
    initSize();
    setStyleSheet(QStringLiteral("QRadioButton::indicator{border: none; background-color: transparent;}"));
    setCheckable(true);
    // The one selection is kept by the tiles themselves, across boards and panels: a tile must
    // be able to lose its checked state without another one taking it.
    setAutoExclusive(false);
    updateStyleSheet(false);
    // The tile itself receives every press, move and drop.
    m_ui->icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ui->text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ui->item_par->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ui->icon->installEventFilter(this);
}

void ItemBeanView::initSize()
{
    m_ui->icon->setFixedSize(72, 72);
    m_ui->item_par->setFixedSize(78, 78);
}

void ItemBeanView::applySelection(bool selected)
{
    if (selected)
        setFocus(Qt::OtherFocusReason);
    if (selected != m_selectedMirror) {
        m_selectedMirror = selected;
        QRadioButton::setChecked(selected);
    }
}

void ItemBeanView::setChecked(bool checked)
{
    applySelection(checked);
}

void ItemBeanView::updateStyleSheet(bool selected)
{
    m_ui->item_par->setStyleSheet(QStringLiteral(
        "QFrame#item_par{\nborder: 3px solid rgba(64, 66, 71, 1);\nbackground-color: rgba(30, 31, 34, 1);\n"
        "border-radius: 6px;\n}"));
    m_ui->icon->setStyleSheet(QStringLiteral(
        "QFrame#icon{\nborder-radius: 6px;\nbackground-color: transparent;\nborder: none;\n}"));
    m_ui->text->setSelected(selected, 6.0);
    applySelection(selected);
}

void ItemBeanView::setStyleSheetForItem(bool selected)
{
    m_ui->item_par->setStyleSheet(QStringLiteral(
        "QFrame#item_par{border: 3px solid rgba(64, 66, 71, 1); background-color: rgba(30, 31, 34, 1); "
        "border-radius: 6px;}"));
    m_ui->icon->setStyleSheet(
        QStringLiteral("QFrame#icon{border-radius: 6px; background-color: transparent; border: none;}"));
    m_ui->text->setSelected(selected, 6.0);
    m_ui->text->update();
}

void ItemBeanView::setText(const QString& text)
{
    m_ui->text->setText(text);
}

const QString& ItemBeanView::getAction() const
{
    return m_profile ? m_profile->m_actionUuid : kEmpty;
}

const QString& ItemBeanView::getActionID() const
{
    return m_profile ? m_profile->m_actionId : kEmpty;
}

const QString& ItemBeanView::getActionName() const
{
    return m_profile ? m_profile->m_name : kEmpty;
}

const QString& ItemBeanView::getActionType() const
{
    return m_profile ? m_profile->m_beanType : kEmpty;
}

void ItemBeanView::setFont(QJsonObject font)
{
    if (font.isEmpty())
        font = defaultFont();
    if (font.isEmpty())
        return;
    m_ui->text->SetFontObject(font);
}

void ItemBeanView::setPixmap(const QString& path)
{
    m_ui->icon->setPixmap(QPixmap(path));
}

void ItemBeanView::setPixmap(const QPixmap& pixmap)
{
    m_ui->icon->setPixmap(pixmap);
}

void ItemBeanView::paintEvent(QPaintEvent*)
{
    // Only the frame, picture and title show; the radio button's indicator and text never do.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 6, 6);
    painter.setClipPath(clip);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
