#pragma once

#include <QString>

// The small archive a deck unpacks to draw a run result (an exclamation mark, a progress) on
// one key: "manifest.json" = {key: {"State", "KeyType", "Progress"}}.
namespace RunResultPackage {

// "KeyType" of a controller kind: 1 "Keypad", 2 "Encoder", 0 otherwise.
int keyType(const QString& beanType);

// Writes a fresh archive under dataRoot + "Version/RunResult/" and returns its path; empty on
// failure (logged). The work folder and archive are named from a hash of the device, key and
// action instance id plus a unique part, so outside texts never shape a path and two marks in
// a row never share a file; the work folder is gone when this returns. The archive belongs to
// the caller (the send queue deletes it once read).
QString write(const QString& dataRoot, const QString& sn, const QString& actionId, const QString& key, int state,
              int progress, const QString& beanType);

}  // namespace RunResultPackage
