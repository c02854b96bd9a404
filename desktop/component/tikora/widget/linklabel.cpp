#include "linklabel.h"

#include "externallinks.h"

#include <QUrl>

namespace {
// The rich-text parser takes attribute values literally: characters that would end the quoted
// href or open a tag are percent-encoded, everything else stays as given.
QString hrefValue(QString url)
{
    return url.replace(QLatin1Char('\''), QLatin1String("%27"))
        .replace(QLatin1Char('"'), QLatin1String("%22"))
        .replace(QLatin1Char('<'), QLatin1String("%3C"))
        .replace(QLatin1Char('>'), QLatin1String("%3E"));
}
}

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    setupUI();
}

void LinkLabel::setupUI()
{
    setMinimumHeight(18);
    setOpenExternalLinks(false);
    setTextFormat(Qt::RichText);
    setCursor(Qt::PointingHandCursor);
    // #9A9DA3 rather than a darker grey: help links must read (4.5:1) on every clock panel and
    // dialog background, #18191B to #313338.
    setStyleSheet(QStringLiteral(
        "QLabel{font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400; font-size: 12px;"
        " line-height: 18px; letter-spacing: 0px; color: #9A9DA3; background: transparent; padding: 0px;"
        " border: none; text-decoration: underline;}"
        "QLabel a{color: #9A9DA3; text-decoration: none;}"
        "QLabel a:hover{text-decoration: underline;}"));
    // Only web and mail links leave the application.
    connect(this, &QLabel::linkActivated, this,
            [](const QString &link) { ExternalLinks::openExternally(QUrl(link)); });
}

void LinkLabel::setLink(const QString &url, const QString &text)
{
    const QString shown = text.isEmpty() ? url : text;
    setText(QStringLiteral("<a href='%1' style='font-family: \"Source Han Sans SC\";font-weight: 400; "
                           "font-size: 12px; line-height: 18px; color: #9A9DA3; "
                           "text-decoration: underline;'>%2</a>")
                .arg(hrefValue(url), shown.toHtmlEscaped()));
}
