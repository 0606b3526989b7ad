#pragma once

#include <QList>
#include <QPair>
#include <QString>

class GalleryStage;

namespace GalleryStack {

// The screens opened by name (with their arguments) on a navigation stack, the last on top.
void showStack(GalleryStage &stage, const QList<QPair<QString, QString>> &screens);

} // namespace GalleryStack
