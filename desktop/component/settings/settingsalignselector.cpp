/*
 * Builds a row of three exclusive icon buttons and keeps the chosen alignment as text in m_align.
 * The index into alignValues is at once the button's group id, its place in m_buttons and the
 * source of its icon name, so these must stay in step. A click arrives through the group's
 * idClicked and emits alignChanged when the value differs. setAlign checks a button from code,
 * which does not raise idClicked, so it stays silent.
 */
#include "settingsalignselector.h"

#include "settingslog.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

namespace {

// The order fixes the group ids: 0 is bottom, 1 is center, 2 is top. setAlign() writes these
// numbers out.
const char *const alignValues[] = {"bottom", "center", "top"};

// One alignment button: the icon white when idle and in the accent colour when checked.
class AlignButton : public QToolButton
{
public:
    AlignButton(const QString &svgPath, QWidget *parent)
        : QToolButton(parent)
    {
        setCheckable(true);
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        QFile file(svgPath);
        // On failure both renderers stay null and paintEvent() draws no icon, but the button can
        // still be clicked and checked.
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcSettings) << "Alignment icon not readable:" << svgPath;
            return;
        }
        const QByteArray svg = file.readAll();
        QByteArray checked = svg;
        // The accent icon comes from a plain text replacement, so it changes just those shapes
        // whose SVG source spells the fill exactly like this.
        checked.replace("fill=\"white\"", "fill=\"#00FFE6\"");
        m_normalRenderer = new QSvgRenderer(svg, this);
        m_checkedRenderer = new QSvgRenderer(checked, this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x00, 0xFF, 0xE6, 26));
            painter.drawRoundedRect(QRectF(0, 0, 24, 24), 4, 4);
        }
        QSvgRenderer *renderer = isChecked() ? m_checkedRenderer : m_normalRenderer;
        if (renderer && renderer->isValid())
            renderer->render(&painter, QRectF(0, 0, 24, 24));
    }

private:
    QSvgRenderer *m_normalRenderer = nullptr;
    QSvgRenderer *m_checkedRenderer = nullptr;
};

} // namespace

SettingsAlignSelector::SettingsAlignSelector(QWidget *parent)
    : QWidget(parent)
{
    ensureSettingsResources();
    setFixedSize(88, 24);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int id = 0; id < 3; ++id) {
        auto *button = new AlignButton(
            QStringLiteral(":/TaveloDeck/resource/align_%1.svg").arg(QLatin1String(alignValues[id])), this);
        m_group->addButton(button, id);
        m_buttons.append(button);
        layout->addWidget(button);
    }
    m_buttons.first()->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id < 0 || id > 2)
            return;
        const QString value = QLatin1String(alignValues[id]);
        // In an exclusive group a click on the checked button still raises idClicked, so this test
        // limits alignChanged to real changes.
        if (value == m_align)
            return;
        m_align = value;
        emit alignChanged(m_align);
    });
}

void SettingsAlignSelector::setAlign(const QString &align)
{
    int id = 0;
    if (align == QLatin1String("center"))
        id = 1;
    else if (align == QLatin1String("top"))
        id = 2;
    m_align = QLatin1String(alignValues[id]);
    m_buttons.at(id)->setChecked(true);
}
