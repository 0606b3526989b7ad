/*
 * Builds the stretched bar image that the one-field editors put under their field, and shows their
 * length warning.
 */
#include "PersonEditBar.h"

#include "platform/Localization.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace PersonEditBar {

namespace {
// Two points stay unstretched at every edge of the bar picture; only the middle stretches to the
// bar's size.
constexpr double barCap = 2;
}

ui::ImageView *addBar(ui::View *view, double height)
{
    const ui::Image image = ui::Image::named(QStringLiteral("PersonCenter_infoEditBar"))
                                .resizableImage(ui::EdgeInsets{barCap, barCap, barCap, barCap},
                                                ui::ImageResizingMode::Stretch);
    // The bar sits barTop below the view's top. The nickname editor centres its field on the
    // returned bar's frame.
    auto *bar = new ui::ImageView(QRectF(0, barTop, view->bounds().width(), height));
    bar->setImage(image);
    view->addSubview(bar);
    return bar;
}

void showLengthAlert(const QString &limitKey)
{
    auto *alert = new ui::AlertView(LocalizedString(QStringLiteral("gps_notify")), LocalizedString(limitKey), nullptr,
                                    LocalizedString(QStringLiteral("know")));
    alert->show();
}

} // namespace PersonEditBar
