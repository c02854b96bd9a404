// Requests spelled the ways a reading of the sources misses them. Each spelling calls a member
// (or overload) of its own, so tst_requestsymbols can tell which spelling left which symbol.
// Compiled, never linked or run.
#include <QByteArray>
#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopedPointer>

#include <memory>

namespace {

// Calls from inside a subclass name no manager object, so a search for variables of the manager's
// type finds no receiver here.
class Fetcher : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;
    // The call goes through the implicit this; data selects the QIODevice overload, which no other
    // spelling here uses.
    QNetworkReply *fetch(const QNetworkRequest &request, QIODevice *data) { return sendCustomRequest(request, "PATCH", data); }
};

using Network = QNetworkAccessManager;

// The receiver's type is a template parameter, so put's symbol appears only once requestSpellings
// instantiates this with a QNetworkAccessManager.
template<typename Manager>
QNetworkReply *putThrough(Manager *manager, const QNetworkRequest &request, QHttpMultiPart *multiPart)
{
    return manager->put(request, multiPart);
}

} // namespace

// Kept out of the unnamed namespace: external linkage makes the compiler emit the body, and with
// it the symbols, though nothing calls it.
void requestSpellings(QObject *parent, QObject *object, const QNetworkRequest &request, QIODevice *data,
                      QHttpMultiPart *multiPart)
{
    auto *otaNet = new QNetworkAccessManager(parent);
    otaNet->get(request);

    auto plain = new QNetworkAccessManager(parent);
    plain->head(request);

    std::unique_ptr<QNetworkAccessManager> owned(new QNetworkAccessManager);
    owned->post(request, QByteArray("body"));

    QPointer<QNetworkAccessManager> guarded(otaNet);
    guarded->post(request, data);

    QScopedPointer<QNetworkAccessManager> scoped(new QNetworkAccessManager);
    scoped->put(request, QByteArray("body"));

    // One declaration, two pointers: the type name does not stand directly before second.
    QNetworkAccessManager *first = otaNet, *second = plain;
    second->put(request, data);

    (*first).deleteResource(request);

    Fetcher fetcher;
    fetcher.fetch(request, data);

    // The class-qualified name puts text between the arrow and the function; the QByteArray body
    // keeps this overload distinct from Fetcher's.
    first->QNetworkAccessManager::sendCustomRequest(request, "PATCH", QByteArray("body"));

    Network *aliased = plain;
    aliased->sendCustomRequest(request, "PATCH", multiPart);

    qobject_cast<QNetworkAccessManager *>(object)->post(request, multiPart);

    putThrough(plain, request, multiPart);

    // The line break parts receiver from call, which a line-by-line search misses.
    second
        ->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkRequest redirected(request);
    redirected.setMaximumRedirectsAllowed(3);
}
