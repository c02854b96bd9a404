#include "obsactionregistry.h"

#include "record.h"
#include "audiomixer.h"
#include "chapter.h"
#include "filter.h"
#include "mediasource.h"
#include "recordpause.h"
#include "scene.h"
#include "scenecollection.h"
#include "scenetransition.h"
#include "sourcevisibility.h"

#include <QMetaType>
#include <QWidget>

namespace {
const char *const Prefix = "com.tavelo.tavelodeck.obsstudio.";

QByteArray idOf(const char *name) { return QByteArray(Prefix) + name; }

template <typename T> void registerWidget(const char *name)
{
    const QByteArray id = idOf(name);
    qRegisterMetaType<T *>(id.constData());
}
} // namespace

void ObsActionRegistry::registerActionTypes()
{
    registerWidget<Record>("record");
    registerWidget<RecordPause>("recordpause");
    registerWidget<ReplayBuffer>("replaybuffer");
    registerWidget<ReplayBufferSave>("replaybuffersave");
    registerWidget<Stream>("stream");
    registerWidget<StudioMode>("studiomode");
    registerWidget<VirtualCam>("virtualcam");
    registerWidget<Screenshot>("screenshot");
    registerWidget<Profile>("profile");
    registerWidget<Scene>("scene");
    registerWidget<SceneCollection>("scenecollection");
    registerWidget<Filter>("filter");
    registerWidget<SourceVisibility>("sourcevisibility");
    registerWidget<SceneTransition>("scenetransition");
    registerWidget<Transition>("transition");
    registerWidget<MediaSource>("mediasourcecontrol");
    registerWidget<Chapter>("addchapter");
    registerWidget<AudioMixer>("audiomixer");
    registerWidget<AudioMixerVolume>("audiomixervolume");
}

QWidget *ObsActionRegistry::createActionWidget(const QString &uuid, QWidget *parent)
{
    const QByteArray name = uuid.toLatin1();
    // Only the plain id names a class: the lookup must not fall back on normalised spellings.
    if (name.isEmpty() || !name.startsWith(Prefix) || QMetaObject::normalizedType(name.constData()) != name)
        return nullptr;
    const QMetaType type = QMetaType::fromName(name);
    if (!type.isValid() || !(type.flags() & QMetaType::PointerToQObject))
        return nullptr;
    const QMetaObject *metaObject = type.metaObject();
    if (!metaObject)
        return nullptr;
    QObject *object = metaObject->newInstance(Q_ARG(QWidget *, parent));
    if (!object)
        return nullptr;
    QWidget *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        delete object;
    return widget;
}

QMap<QString, ObsStateEvaluator> ObsActionRegistry::createStateEvaluatorMap()
{
    QMap<QString, ObsStateEvaluator> map;
    map.insert(QString::fromLatin1(idOf("record")), &Record::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("recordpause")), &RecordPause::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("replaybuffer")), &ReplayBuffer::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("stream")), &Stream::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("studiomode")), &StudioMode::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("virtualcam")), &VirtualCam::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("profile")), &Profile::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("scene")), &Scene::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("scenecollection")), &SceneCollection::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("filter")), &Filter::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("sourcevisibility")), &SourceVisibility::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("scenetransition")), &SceneTransition::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("mediasourcecontrol")), &MediaSource::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("addchapter")), &Chapter::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("audiomixer")), &AudioMixer::evaluateUpdates);
    map.insert(QString::fromLatin1(idOf("audiomixervolume")), &AudioMixerVolume::evaluateUpdates);
    return map;
}
