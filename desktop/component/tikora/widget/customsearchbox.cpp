/*
 * Builds a one-line search field whose mouse presses are handled by the box rather than by the
 * text field. The text lives in the line edit, and its textChanged signal drives the clear button,
 * so typed and programmatic changes behave alike.
 */
#include "customsearchbox.h"

#include "editorlog.h"
#include "iconlabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>

CustomSearchBox::CustomSearchBox(QWidget* parent)
    : QWidget(parent)
{
    ensureToolEditorResources();
    // The height of 32 less the 6 px margins above and below leaves 20, the line edit's fixed
    // height.
    setMaximumSize(396, 32);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background-color: #18191B; border: none; border-radius: 4px;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    m_icon = new IconLabel(this);
    m_icon->setFixedSize(16, 16);
    m_icon->setIcon(QStringLiteral(":/resource/images/search.svg"));
    layout->addWidget(m_icon);

    m_lineEdit = new InputLineEdit(this);
    m_lineEdit->setFixedHeight(20);
    m_lineEdit->initStyle2();
    m_lineEdit->setPlaceholderText(QCoreApplication::translate("TikoraStrTranslations", "点击搜索"));
    // Presses fall through to the box, which can then emit clicked() for the text area as well.
    m_lineEdit->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_lineEdit);

    m_clearButton = new QPushButton(this);
    m_clearButton->setIcon(QIcon(QStringLiteral(":/resource/images/clear.svg")));
    m_clearButton->setIconSize(QSize(20, 20));
    m_clearButton->setCursor(Qt::PointingHandCursor);
    m_clearButton->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    m_clearButton->hide();
    layout->addWidget(m_clearButton);

    connect(m_lineEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_clearButton->setVisible(!text.isEmpty()); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] {
        // The text is emptied before the signal goes out, so a listener that calls searchText()
        // gets an empty string.
        m_lineEdit->clear();
        emit clear();
    });
}

QString CustomSearchBox::searchText() const
{
    return m_lineEdit->text();
}

void CustomSearchBox::setSearchText(const QString& text)
{
    m_lineEdit->setText(text);
}

void CustomSearchBox::setPlaceholderText(const QString& text)
{
    m_lineEdit->setPlaceholderText(text);
}

void CustomSearchBox::enableManuleInputSearchText(bool enable)
{
    // Read-only blocks typing only; setSearchText() and the clear button still change the text.
    m_lineEdit->setReadOnly(!enable);
}

void CustomSearchBox::mousePressEvent(QMouseEvent* event)
{
    // The button's geometry and the event position are both in the box's coordinates, so they
    // compare directly.
    if (!m_clearButton->isVisible() || !m_clearButton->geometry().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mousePressEvent(event);
}
