#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The key action on whose behalf a command went out; handed back unchanged with its outcome.
struct ActionBinding
{
    QString uuid;
    QString actionid;
    QString key;
};

// The outcome of one command: 200 when the clock accepted it; otherwise the clock's own code,
// a network error code, -1 (reply not usable) or 1000 (argument rejected before sending).
struct ClientProtocolResult
{
    qint32 code = 0;
    QString message;
};

// Sends a desk clock the two commands of its key actions over its local HTTP/JSON interface:
// a simulated control event ("/keyEvent") and a brightness level ("/setConfig"). Every call
// carries the clock's address; finished() reports each call exactly once.
class Wm415Client : public QObject
{
    Q_OBJECT
public:
    // A clock answers with a small JSON object: a longer answer is aborted before it fills
    // memory, a request ends within the deadline however slowly the answer trickles in, and one
    // that moves no data for the stall time is given up sooner.
    static constexpr qint64 kMaxAnswerBytes = qint64(1) << 20;
    static constexpr int kDeadlineMs = 3000;
    static constexpr int kStallMs = 1000;

    explicit Wm415Client(QObject* parent = nullptr);
    ~Wm415Client() override;

    // Index 0-5: knob ccw, knob cw, short press left, right, middle, knob.
    void sendAction(const ActionBinding& ab, const QString& host, quint16 port, int actionIndex);
    // Level 0 "high", 1 "mid", 2 "low".
    void setBrightness(const ActionBinding& ab, const QString& host, quint16 port, int level);

    // Reads a clock's reply. With evaluateCode, only a numeric "code" of 200 is success; a
    // reply without a numeric "code" is not usable (-1).
    static bool parseResponse(const QByteArray& body, ClientProtocolResult& result, QJsonObject& object,
                              bool evaluateCode);

signals:
    void finished(const ActionBinding& ab, const ClientProtocolResult& result);

private:
    void post(const ActionBinding& ab, const QString& host, quint16 port, const QString& path, const QJsonObject& body);

    QNetworkAccessManager* m_network;
};

Q_DECLARE_METATYPE(ActionBinding)
Q_DECLARE_METATYPE(ClientProtocolResult)
