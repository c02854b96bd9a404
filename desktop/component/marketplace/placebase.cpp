/*
 * Builds the bodies of the product cards and fills them with catalogue data. The constructor of
 * each body class creates its labels and stores them in the pointers of PlaceBase, directly or
 * through buildBannerForm; setContext, setIcon and setState then work on whichever kind it is. A
 * bare PlaceBase has no labels, so these methods test the pointers first. createPlaceBase chooses
 * the class from the product type. Rounding is applied by setIcon, while setContext shows the
 * stored picture as it is.
 */
#include "placebase.h"

#include "badgelabel.h"

#include <truncatedlabel.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const char* const kSmallText = "QLabel{font-family: Source Han Sans SC; font-size: 10px; line-height: 15px;"
                               " color: rgba(255, 255, 255, 0.8); background: transparent;}";
const char* const kNameText = "QLabel{font-family: Source Han Sans SC; font-size: 16px; line-height: 24px;"
                              " color: #FFFFFF; background: transparent;}";
const char* const kDescriptionText = "QLabel{font-family: Source Han Sans SC; font-size: 12px; line-height: 18px;"
                                     " color: #FFFFFF; background: transparent;}";

// Catalogue texts come from the service: shown as they are, never as markup.
QLabel* bodyText(QWidget* parent, const QString& name, const QString& placeholder, const char* style)
{
    auto* label = new QLabel(placeholder, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

// The label stretches what it is given to its fixed size, whatever the proportions.
BadgeLabel* bodyImage(QWidget* parent, const QSize& size)
{
    auto* label = new BadgeLabel(parent);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedSize(size);
    label->setScaledContents(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

TruncatedLabel* bodyDescription(QWidget* parent, const QString& placeholder)
{
    auto* label = new TruncatedLabel(parent);
    label->setObjectName(QStringLiteral("labelDescription"));
    label->setTextFormat(Qt::PlainText);
    // 208 is the card's 232 px less two 12 px margins; 36 is two lines of the 18 px named in the
    // style.
    label->setFixedSize(208, 36);
    label->setWordWrap(true);
    label->setStyleSheet(QLatin1String(kDescriptionText));
    label->setText(placeholder);
    return label;
}

// The banner form shared by profile and icon-pack bodies.
void buildBannerForm(PlaceBase* body, BadgeLabel*& icon, QLabel*& type, QLabel*& name, QLabel*& author,
                     TruncatedLabel*& description, const QStringList& placeholders, bool stretchTexts)
{
    body->setWindowTitle(QStringLiteral("Form"));
    // 233 is the 115 px banner plus the 118 px text block.
    body->setFixedSize(232, 233);
    body->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* top = new QVBoxLayout(body);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    top->setSpacing(0);
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->setContentsMargins(0, 0, 0, 0);
    icon = bodyImage(body, QSize(232, 115));
    top->addWidget(icon);

    auto* texts = new QWidget(body);
    texts->setObjectName(QStringLiteral("widget"));
    texts->setFixedSize(232, 118);
    auto* column = new QVBoxLayout(texts);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    // The text block adds up exactly: 8 + 15 + 24 + 15 + 8 + 36 + 12 = 118, from top margin to
    // bottom margin. Making a label taller means raising the block and the body too.
    column->setContentsMargins(12, 8, 12, 12);
    type = bodyText(texts, QStringLiteral("labelType"), placeholders.at(0), kSmallText);
    type->setFixedHeight(15);
    name = bodyText(texts, QStringLiteral("labelName"), placeholders.at(1), kNameText);
    name->setFixedHeight(24);
    author = bodyText(texts, QStringLiteral("labelAuthor"), placeholders.at(2), kSmallText);
    author->setFixedHeight(15);
    description = bodyDescription(texts, placeholders.at(3));
    column->addWidget(type);
    column->addWidget(name);
    column->addWidget(author);
    column->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addWidget(description);
    top->addWidget(texts, stretchTexts ? 1 : 0);
}

} // namespace

PlaceBase::PlaceBase(QWidget* parent) : QWidget(parent) {}

// An empty picture clears the image label. A filled one is expected to be rounded already, as
// PlaceWidget keeps the result of setIcon in the product data.
void PlaceBase::setContext(const PlaceData& data)
{
    m_pluginUuid = data.uuid;
    if (m_icon)
        m_icon->setPixmap(data.pixmap);
    if (m_type)
        m_type->setText(data.contentType);
    if (m_name)
        m_name->setText(data.productName);
    if (m_author)
        m_author->setText(data.author);
    if (m_description)
        m_description->setText(data.overview);
}

// Works on the caller's image, so the caller can keep the rounded picture for reuse. Without an
// icon label the image is left untouched.
void PlaceBase::setIcon(PlaceType type, QPixmap& image)
{
    if (!m_icon)
        return;
    image = getRoundRectPixmap(type, image, m_icon->size(), 9);
    m_icon->setPixmap(image);
}

void PlaceBase::setState(InstallState state)
{
    if (m_icon)
        m_icon->setBadgeEnabled(state == Update);
}

QPixmap PlaceBase::getRoundRectPixmap(PlaceType type, QPixmap image, const QSize& size, int radius)
{
    if (image.isNull())
        return image;
    const int w = size.width();
    const int h = size.height();
    const double r = radius;
    // Fills the target size exactly, stretching pictures of other proportions.
    const QPixmap scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap result(size);
    // A new pixmap has undefined content; the fill makes the corners outside the clip see-through.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    if (type == Plugin) {
        clip.addRoundedRect(QRectF(0, 0, w, h), r, r);
    } else {
        // Only the top corners: the banner sits on the card's rounded top edge.
        clip.moveTo(r, 0);
        // For a 232 x 115 banner with radius 9 the top edge runs from x = 9 to 222, the curve ends
        // at (231, 9), and the right side goes straight down to y = 114.
        clip.lineTo(w - 1 - r, 0);
        clip.quadTo(w - 1, 0, w - 1, r);
        clip.lineTo(w - 1, h - 1);
        clip.lineTo(0, h - 1);
        clip.lineTo(0, r);
        clip.quadTo(0, 0, r, 0);
        clip.closeSubpath();
    }
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(QRect(0, 0, w, h), scaled);
    // Finishes painting before the pixmap is handed back.
    painter.end();
    return result;
}

PlacePluginWidget::PlacePluginWidget(QWidget* parent) : PlaceBase(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(232, 134);
    setStyleSheet(QStringLiteral("background: transparent;"));
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("vLayout"));
    top->setSpacing(8);
    top->setSizeConstraint(QLayout::SetFixedSize);
    top->setContentsMargins(12, 8, 12, 12);

    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("widget_2"));
    // The 54 px equal the icon's height and that of the three texts beside it: 15 + 24 + 15.
    head->setFixedHeight(54);
    auto* row = new QHBoxLayout(head);
    row->setObjectName(QStringLiteral("hLayout"));
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 0, 0);
    m_icon = bodyImage(head, QSize(54, 54));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    m_type = bodyText(head, QStringLiteral("labelType"), tr("应用1"), kSmallText);
    m_type->setMinimumHeight(15);
    m_type->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_name = bodyText(head, QStringLiteral("labelName"), tr("名称"), kNameText);
    m_name->setMinimumHeight(24);
    m_author = bodyText(head, QStringLiteral("labelAuthor"), tr("Tavelo"), kSmallText);
    m_author->setMinimumHeight(15);
    column->addWidget(m_type);
    column->addWidget(m_name);
    column->addWidget(m_author);
    row->addWidget(m_icon);
    row->addLayout(column, 1);

    m_description = bodyDescription(this, tr("描述"));
    top->addWidget(head);
    top->addWidget(m_description, 1);
}

PlaceProfileWidget::PlaceProfileWidget(QWidget* parent) : PlaceBase(parent)
{
    // The helper sets the base's pointers through its reference parameters; the placeholders
    // follow its order of type, name, author and description.
    buildBannerForm(this, m_icon, m_type, m_name, m_author, m_description,
                    {tr("应用1"), tr("名称"), tr("作者"), tr("描述")}, false);
}

PlaceIconWidget::PlaceIconWidget(QWidget* parent) : PlaceBase(parent)
{
    buildBannerForm(this, m_icon, m_type, m_name, m_author, m_description,
                    {tr("应用1"), tr("名称"), tr("作者"), tr("描述")}, true);
}

PlaceBase* createPlaceBase(int type)
{
    switch (type) {
    case PlaceBase::IconPack:
        return new PlaceIconWidget;
    case PlaceBase::Profile:
        return new PlaceProfileWidget;
    case PlaceBase::Plugin:
        return new PlacePluginWidget;
    // A number outside the enum, such as 3, gives null; PlaceWidget then makes a card without a
    // body.
    default:
        return nullptr;
    }
}
