/*
 * Runs a dialog through a replaceable function kept in one static slot, or through exec() when
 * none is set; a null dialog gives 0.
 */
#include "modaldialogrunner.h"

#include <QDialog>

namespace {
ModalDialogRunner::Runner &currentRunner()
{
    static ModalDialogRunner::Runner runner;
    return runner;
}
}  // namespace

int ModalDialogRunner::run(QDialog *dialog)
{
    if (!dialog)
        return 0;
    if (const Runner &runner = currentRunner())
        return runner(dialog);
    return dialog->exec();
}

void ModalDialogRunner::setRunner(Runner runner)
{
    currentRunner() = std::move(runner);
}
