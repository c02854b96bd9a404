/*
 * Turns a network reply into a stored kind of failure, and that kind into a translated sentence
 * when asked. The checks run from the most specific cause to the least: the marks HttpDoor left on
 * the reply, then the HTTP status, then Qt's error code, and the first match decides. The words
 * are built from the stored fields alone, so the reply need not outlive the classification.
 */
#include "replyfailure.h"

#include "httpdoor.h"

#include <QNetworkReply>
#include <QNetworkRequest>

ReplyFailure ReplyFailure::of(const QNetworkReply *reply)
{
    ReplyFailure failure;
    // A null reply gives Kind::None, the same result as a success.
    if (!reply)
        return failure;
    const QNetworkReply::NetworkError error = reply->error();
    // Without a status the attribute is an invalid QVariant and toInt() gives 0, which passes
    // below every status test.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Both conditions are needed: Qt reports a 304, or a redirect it does not follow, with
    // NoError.
    if (error == QNetworkReply::NoError && status < 300)
        return failure;
    const QUrl url = reply->url().isValid() ? reply->url() : reply->request().url();
    failure.m_where = url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
    failure.m_status = status;
    // The door's own ends first: each of them carries an error Qt would tell otherwise.
    if (HttpDoor::isStalled(reply) || HttpDoor::isPastDeadline(reply) || error == QNetworkReply::TimeoutError) {
        failure.m_kind = Kind::Late;
        return failure;
    }
    if (HttpDoor::isOverLimit(reply)) {
        failure.m_kind = Kind::TooLarge;
        return failure;
    }
    failure.m_refused = HttpDoor::refusedAddress(reply);
    if (!failure.m_refused.isEmpty()) {
        failure.m_kind = Kind::AddressRefused;
        return failure;
    }
    // Asked before the error code, because Qt also sets an error for a 404; here it becomes
    // ServiceError, while 302 becomes Redirected. A 200 whose body was cut goes on to the switch.
    if (status >= 300) {
        failure.m_kind = status < 400 ? Kind::Redirected : Kind::ServiceError;
        return failure;
    }
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        failure.m_kind = Kind::ConnectionRefused;
        break;
    case QNetworkReply::HostNotFoundError:
        failure.m_kind = Kind::HostNotFound;
        break;
    case QNetworkReply::RemoteHostClosedError:
        // A status means the headers came: what was cut is the body (fewer bytes than announced).
        failure.m_kind = status > 0 ? Kind::AnswerCut : Kind::ConnectionClosed;
        break;
    case QNetworkReply::ProtocolFailure:
        // Three causes share this error code, and only the door's marks tell them apart.
        failure.m_kind = HttpDoor::isPastHeaderBound(reply) ? Kind::HeaderTooLong
                         : HttpDoor::isConnectionShut(reply)  ? Kind::ConnectionShut
                                                              : Kind::Unreadable;
        break;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
        failure.m_kind = Kind::Unreadable;
        break;
    case QNetworkReply::TooManyRedirectsError:
        failure.m_kind = Kind::TooManyRedirects;
        break;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        failure.m_kind = Kind::Insecure;
        break;
    case QNetworkReply::OperationCanceledError:
        failure.m_kind = Kind::Cancelled;
        break;
    default:
        // The reply's own text is the door's, in English for the log: the words are the kind's.
        failure.m_kind = Kind::Other;
        break;
    }
    return failure;
}

QString ReplyFailure::unreadableText()
{
    return tr("应答无法读取");
}

QString ReplyFailure::text() const
{
    switch (m_kind) {
    case Kind::None:
        return QString();
    case Kind::Late:
        return tr("没有及时应答");
    case Kind::TooLarge:
        return tr("应答过大");
    case Kind::AddressRefused:
        return tr("地址不被允许:%1").arg(m_refused.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
    case Kind::ServiceError:
        return tr("服务器应答出错(HTTP %1)").arg(m_status);
    case Kind::ConnectionRefused:
        return tr("连接被拒绝(%1)").arg(m_where);
    case Kind::HostNotFound:
        return tr("找不到主机(%1)").arg(m_where);
    case Kind::ConnectionClosed:
        return tr("应答前连接已断开");
    case Kind::AnswerCut:
        return tr("应答未完整传完连接就已断开");
    case Kind::Redirected:
        // A 304 shares the 3xx kind but sends the request nowhere, so it has its own words.
        if (m_status == 304)
            return tr("服务器应答内容未修改(HTTP 304)");
        return tr("服务器将请求转到别处(HTTP %1)").arg(m_status);
    case Kind::HeaderTooLong:
        return tr("服务器的应答头过长");
    case Kind::ConnectionShut:
        return tr("服务器发送的数据超出其应答,连接已关闭");
    case Kind::Unreadable:
        return unreadableText();
    case Kind::TooManyRedirects:
        return tr("重定向过多");
    case Kind::Insecure:
        return tr("无法建立安全连接");
    case Kind::Cancelled:
        return tr("请求已取消");
    case Kind::Other:
        break;
    }
    return tr("网络错误(%1)").arg(m_where);
}
