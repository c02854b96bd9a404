#pragma once

#include <httpdoor.h>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

// A request of any verb through the door, as the door's tests ask it: a body, where the verb has
// one, is text.
namespace DoorSend {

inline QNetworkReply *send(QNetworkAccessManager *network, const QByteArray &verb, const QUrl &url,
                           const QByteArray &body, const HttpDoor::Limits &limits)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
    if (verb == "GET")
        return HttpDoor::get(network, request, limits);
    if (verb == "HEAD")
        return HttpDoor::head(network, request, limits);
    if (verb == "POST")
        return HttpDoor::post(network, request, body, limits);
    if (verb == "PUT")
        return HttpDoor::put(network, request, body, limits);
    return HttpDoor::sendCustomRequest(network, request, verb, body, limits);
}

} // namespace DoorSend
