// The device I/O half as the deck link that key dispatch and page loading reach.

#include "tavelodeck.h"

#include "dispatchports.h"

namespace {
class DeckLinkPort : public QObject, public DispatchDeckLink
{
public:
    explicit DeckLinkPort(TaveloDeck* window) : QObject(window), m_window(window) {}

    bool isRunning(const QString& sn) override { return m_window->isRunning(sn); }
    void sendDataToDeck(quint8 command, quint8 protocol, const QString& path, const QString& key,
                        const QString& sn) override
    {
        m_window->SendDataToDeck(command, protocol, path, key, sn);
    }
    void sendPackageToDeck(quint8 command, quint8 protocol, const QByteArray& archive, const QString& key,
                           const QString& sn) override
    {
        m_window->SendPackageToDeck(command, protocol, archive, key, sn);
    }
    void submitProfilePackage(const QString& sn, const DispatchItems& items, ProfilePackageJobKind kind,
                              const QString& key, int messageType) override
    {
        m_window->submitProfilePackage(sn, items, kind, key, messageType);
    }
    quint64 latestPageRequest(const QString& sn) const override { return m_window->pageLedger().latestPageJob(sn); }
    bool acceptProfileZipResult(const QString& sn, const QString& path) override
    {
        return m_window->acceptProfileZipResult(sn, path);
    }
    void sendSmallWindowData(const QString& sn) override { m_window->statusScreen().SendSmallWindowDataEx(sn); }
    QString reportedSolutionCode(const QString& sn) const override { return m_window->deckReports().solutionCode(sn); }
    bool deckReported(const QString& sn) const override { return m_window->deckReports().deckReported(sn); }
    void holdPageUntilReported(const QString& sn) override { m_window->holdPageUntilReported(sn); }

private:
    TaveloDeck* m_window;
};
} // namespace

void TaveloDeck::connectDeviceIoToDispatch()
{
    TaveloDeckPorts ports = dispatchPorts();
    ports.deckLink = new DeckLinkPort(this);
    setDispatchPorts(ports);
    connect(this, &TaveloDeck::sigDeckKeyEvent, this, &TaveloDeck::OnActionTriggered);
    connect(this, &TaveloDeck::sigActionRingToggleRequested, this, &TaveloDeck::toggleActionRing);
    connect(m_packageScheduler.get(), &ProfilePackageScheduler::packageReady, this,
            &TaveloDeck::onProfilePackageReady);
    m_packageEncoder = [this](QSharedPointer<ItemBeanProfile> item, QString iconPath) {
        return fillEncoderJson(item, iconPath);
    };
}
