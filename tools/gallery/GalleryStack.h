#pragma once

#include <QList>
#include <QPair>
#include <QString>

class GalleryStage;

namespace GalleryStack {

// The screens opened by name (with their arguments) on a navigation stack, the last on top.
void showStack(GalleryStage &stage, const QList<QPair<QString, QString>> &screens);
// The tab bar with the screen opened as `qzvband --open NAME[=ARG]` opens it, the first
// launch's introduction already seen.
void openByName(GalleryStage &stage, const QString &nameAndArgument);

} // namespace GalleryStack
