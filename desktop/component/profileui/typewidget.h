#pragma once

#include <QString>

class QWidget;

// The profile name prompt shared by creation, copy and rename.
class TypeWidget
{
public:
    // Asks for a name of a profile of `device`, proposing `name`. Refuses an empty name and one
    // that a profile of the device already has (exact, case-sensitive). `name` receives the
    // field's final text whether confirmed or not. Returns 1 when confirmed, 0 when cancelled.
    // `dialogType` is the input dialog's type (2 rename, 3 save); `parent` is the window to
    // centre on (may be null).
    static int checkName(const QString& device, QString& name, int dialogType, QWidget* parent);
};
