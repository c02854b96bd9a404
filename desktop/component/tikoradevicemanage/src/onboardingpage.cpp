#include "onboardingpage.h"

#include <QDialog>
#include <QQuickWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <screenfit.h>

Q_LOGGING_CATEGORY(lcTikoraOnboarding, "tavelo.tikora.onboarding")

// The pages live in this static library's resources; Q_INIT_RESOURCE must not sit in a namespace.
static void initOnboardingResources()
{
    Q_INIT_RESOURCE(tikoradevicemanage);
}

QQuickWidget *OnboardingPage::install(QDialog *dialog, const QString &file)
{
    initOnboardingResources();
    auto *view = new QQuickWidget(dialog);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/tikoradevicemanage/qml/") + file));
    if (view->status() == QQuickWidget::Error) {
        for (const auto &error : view->errors())
            qCWarning(lcTikoraOnboarding) << "page" << file << "failed to load:" << error.toString();
    }
    // The dialog is placed within its screen after it shows.
    ScreenFit::tellWindowMoves(view);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    return view;
}
