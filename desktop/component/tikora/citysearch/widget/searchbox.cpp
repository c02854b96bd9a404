/*
 * Builds the search field and keeps its clear button in step with the text. Typing, clearing and
 * setText all end in the field's textChanged signal, which onTextChanged turns into the button's
 * visibility and searchTextModified. The resources are registered first because the icons are
 * loaded from them.
 */
#include "searchbox.h"

#include "iconlabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

// Q_INIT_RESOURCE must not sit in a namespace.
void initCitySearchResources()
{
    // The linker can drop the resources of a static library that nothing refers to; naming them
    // here keeps them in. The static makes repeated calls from several widgets register them once.
    static const bool done = [] {
        Q_INIT_RESOURCE(citysearchwidget);
        Q_INIT_RESOURCE(citysearchqml);
        return true;
    }();
    Q_UNUSED(done);
}

SearchBox::SearchBox(QWidget* parent)
    : QWidget(parent)
{
    initCitySearchResources();
    setFixedHeight(40);
    // A QWidget subclass needs this attribute to paint a style sheet background. The object name
    // in the selector keeps the border off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("citySearchBox"));
    setStyleSheet(QStringLiteral("#citySearchBox { background: #313338; border: 1px solid #404249; border-radius: 8px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(4);

    m_icon = new IconLabel(this);
    m_icon->setFixedSize(16, 16);
    m_icon->setIcon(QStringLiteral(":/resource/images/search.svg"));
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(QCoreApplication::translate("TikoraStrTranslations", "请输入城市名称"));
    const QString fieldStyle = QStringLiteral(
        "QLineEdit, QLineEdit:focus { background: transparent; border: none; color: #ffffff; "
        "font-family: \"Source Han Sans CN\"; font-weight: 400; font-size: 14px; padding: 0px; }");
    m_field->setStyleSheet(fieldStyle);
    m_clearButton = new QPushButton(this);
    m_clearButton->setCursor(Qt::PointingHandCursor);
    m_clearButton->setIcon(QIcon(QStringLiteral(":/resource/images/close.svg")));
    m_clearButton->setIconSize(QSize(16, 16));
    m_clearButton->setFixedSize(16, 16);
    m_clearButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    m_clearButton->hide();

    layout->addWidget(m_icon);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_clearButton);
    // Focus given to the box goes to its field.
    setFocusProxy(m_field);
    connect(m_field, &QLineEdit::textChanged, this, &SearchBox::onTextChanged);
    // Clearing raises textChanged, so the button hides and listeners receive the empty text
    // without further code.
    connect(m_clearButton, &QPushButton::clicked, m_field, &QLineEdit::clear);
}

QString SearchBox::text() const
{
    return m_field->text();
}

void SearchBox::setText(const QString& text)
{
    // QLineEdit stays silent when the text is unchanged, so the button is set here too. A changed
    // text does emit searchTextModified, just as typing does.
    m_clearButton->setVisible(!text.isEmpty());
    m_field->setText(text);
}

void SearchBox::selectAll()
{
    m_field->selectAll();
}

void SearchBox::onTextChanged(const QString& text)
{
    m_clearButton->setVisible(!text.isEmpty());
    emit searchTextModified(text);
}
