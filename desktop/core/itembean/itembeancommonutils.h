/*
 * Offers its helpers as static members, so no instance is needed, and follows them with the
 * built-in action ids that the predicates test against. The predicates overlap: a Routine id
 * satisfies isMultiAction, isMultiActionForSingle, isMultiActionForROUTIN and isContainFlowItem,
 * so code that branches on them has to ask the narrower question first. Path methods only build
 * text, and a caller that writes there must make sure that the folder exists.
 */
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>

class QMovie;
class QUrl;
class QWidget;
class QXmlStreamReader;

// Helpers shared by the action model and its users: data paths, ids, file helpers, base64
// image decoding, the replace prompt, dropped files and the built-in action-id predicates.
class ItemBeanCommonUtils
{
public:
    // Paths (nothing is created on disk).
    static QString appdataPath();
    // The folder above appdataPath, not another form of it.
    static QString appdataPathEx();
    static QString appdataImagePath();
    static QString appdataTempFilePath();
    // Has no trailing slash, unlike the paths above, so a caller adds one before appending a name.
    static QString profileFolderPath();

    // The hyphenated form of 36 characters, used for child page ids and action ids.
    static QString createUuidWithoutBraces();
    // The form of 32 hex digits without hyphens. The two forms of one id differ as strings, so
    // they must not be mixed in comparisons.
    static QString createUuidId128();

    static void renameFile(const QString& from, const QString& to);
    static void removeFolder(const QString& path);
    static void removeFile(const QString& path);
    // Creates the target when it is missing. After false a partial copy may be left for the caller
    // to deal with.
    static bool copyDirectory(const QString& from, const QString& to);

    // Base64 texts, plain or as data URLs ("header,payload").
    static QPixmap stringToPixmap(const QString& text);
    static void stringToGifFile(const QString& text, const QString& path);
    static QSharedPointer<QMovie> stringToMovie(const QString& text);
    static QSharedPointer<QMovie> stringToMovie(const QString& text, const QString& path);
    // Null when the file cannot be opened. A movie that is not null only means that the bytes were
    // read, not that they are a valid animation.
    static QSharedPointer<QMovie> getMovie(const QString& path);
    static void movieSave(const QSharedPointer<QMovie>& movie, const QString& path);

    static QByteArray extractJpegBase64FromSvg(const QByteArray& svg);
    static QPixmap loadSvgItemByItem(const QByteArray& svg);
    static QString readElementToXml(QXmlStreamReader& reader);

    static QPixmap loadPixmapFromPath(const QString& path, int width, int height);

    // Blocks in a modal dialog until it is answered, unless the user has turned the question off.
    static bool showReplaceWindow(QWidget* parent);

    // path and target receive the same value.
    static void parseUrls(const QUrl& url, QString& path, QString& target, QString& icon);
    static void parseUrlsEx(const QUrl& url, QString& path, QString& target, QString& icon);

    // Action-id predicates: exact, case-sensitive comparison of the whole id.
    static bool isMultiAction(const QString& action);
    static bool isMultiActionForSingle(const QString& action);
    static bool isMultiActionForROUTIN(const QString& action);
    static bool isMultiActionForROUTIN2(const QString& action);
    static bool isMultiActionForRANDOM(const QString& action);
    static bool isFolderAction(const QString& action);
    static bool isDialComboAction(const QString& action);
    static bool isSmallWindowAction(const QString& action);
    static bool isPageIndicatorAction(const QString& action);
    static bool isKeyLogicAction(const QString& action);
    static bool isKeyLogicActionForCombo(const QString& action);
    static bool isKeyLogicActionForTrigger(const QString& action);
    static bool isPopKeyAction(const QString& action);
    static bool isPresetPopAction(const QString& action);
    static bool isContainFlowItem(const QString& action);
    static bool isSwitchHotkey(const QString& action);

    // Largest side, in pixels, an SVG coming from outside is rendered at; larger declared
    // sizes are scaled down so a hostile document cannot ask for a huge image.
    static constexpr int kMaxSvgRenderSide = 1024;
};

namespace ItemBeanActionIds {
// Inline variables give the program one object per id, which the predicates refer to by address.
// Actions are recognised by comparing their id with these texts, so changing one stops existing
// actions that carry it from being recognised.
inline const QString Routine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
inline const QString Random = QStringLiteral("com.tavelo.tavelodeck.multiactions.random");
inline const QString Routine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
inline const QString Folder = QStringLiteral("com.tavelo.tavelodeck.page.folder");
inline const QString PageBack = QStringLiteral("com.tavelo.tavelodeck.page.back");
inline const QString PagePrev = QStringLiteral("com.tavelo.tavelodeck.page.prev");
inline const QString PageNext = QStringLiteral("com.tavelo.tavelodeck.page.next");
inline const QString PageGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
inline const QString PageSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");
inline const QString PageIndicator = QStringLiteral("com.tavelo.tavelodeck.page.indicator");
inline const QString DialCombo = QStringLiteral("com.tavelo.dial.system.combo");
inline const QString SmallWindow = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");
inline const QString KeyLogicCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");
inline const QString KeyLogicTrigger = QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger");
inline const QString PopKeyPreset = QStringLiteral("com.tavelo.deck.popkey.preset");
inline const QString PopKeyPop = QStringLiteral("com.tavelo.deck.popkey.pop");
inline const QString SwitchHotkey = QStringLiteral("com.tavelo.tavelodeck.system.switchhotkey");
}
