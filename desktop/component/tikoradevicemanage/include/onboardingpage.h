#pragma once

#include <QLoggingCategory>

class QDialog;
class QQuickWidget;
class QString;
class QWidget;

Q_DECLARE_LOGGING_CATEGORY(lcTikoraOnboarding)

// What the desk clock onboarding windows share: their QML page.
namespace OnboardingPage {

// A QQuickWidget child of `dialog` that sizes the page's root to the view, loading
// "qrc:/tikoradevicemanage/qml/<file>", alone in a vertical layout without margins.
QQuickWidget *install(QDialog *dialog, const QString &file);

} // namespace OnboardingPage
