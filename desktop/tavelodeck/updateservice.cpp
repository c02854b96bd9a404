#include "updateservice.h"

#include "deviceiolog.h"

#include <logredaction.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

QNetworkAccessManager *UpdateService::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(m_owner);
    return m_network;
}

QNetworkReply *UpdateService::check(const QString &path, const QUrlQuery &query)
{
    QUrl url(m_origin);
    url.setPath(path);
    url.setQuery(query);
    return HttpDoor::get(network(), QNetworkRequest(url),
                         HttpDoor::serviceAnswer(HttpDoor::Times().withStall(m_stallMs).withDeadline(m_deadlineMs)));
}

void UpdateService::logAnswer(const QByteArray &body)
{
    qCInfo(lcDeviceIo).noquote() << "Response:" << LogRedaction::redact(HttpDoor::logPrefix(body, kLoggedAnswerBytes));
}
