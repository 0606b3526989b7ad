#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "store/sport/QZVSportTypeCenter.h"
#include "store/sport/QZVSportTypeInfo.h"
#include "support/TestWorld.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr QRgb discColour = 0xFF62AA43;
constexpr double pixelsPerPoint = 2.0;

// The icon's file in the compiled resources, drawn as the image loader draws vector files.
QImage renderedResource(const QString &file)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QImage bitmap((QSizeF(renderer.defaultSize()) * pixelsPerPoint).toSize(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    renderer.render(&painter);
    return bitmap;
}

// Pixels that are (nearly) white: the figure on the disc.
int whitePixels(const QImage &bitmap)
{
    int count = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            count += qRed(bitmap.pixel(x, y)) > 240 && qGreen(bitmap.pixel(x, y)) > 240 && qBlue(bitmap.pixel(x, y)) > 240;
    return count;
}

} // namespace

class SportIconsTest : public TestWorld
{
};

TEST_F(SportIconsTest, EveryKindShowsAPictureOfItsOwnFromTheResources)
{
    QList<std::shared_ptr<QZVSportTypeInfo>> kinds = QZVSportTypeCenter::defaultCenter()->sportTypeInfos();
    ASSERT_EQ(kinds.size(), 34);
    kinds.append(QZVSportTypeInfo::sportTypeInfoWithSportType(0)); // band step segments
    QHash<QByteArray, QString> owners; // picture bytes to the kind that shows them
    for (const auto &kind : kinds) {
        const QString name = kind->sportIconName();
        SCOPED_TRACE(name.toStdString());
        const QString file = Resources::path(QStringLiteral("images/") + name + QStringLiteral(".svg"));
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << "a picture in the resource file";
        const QByteArray svg = source.readAll();
        EXPECT_FALSE(svg.contains("<text")) << "a drawing, not letters";
        EXPECT_LT(svg.size(), 2048) << "small enough to ship";

        const QImage expected = renderedResource(file);
        ASSERT_FALSE(expected.isNull());
        const ui::Image image = ui::Image::named(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSizeF(30, 30));
        EXPECT_EQ(image.bitmap(), expected) << "the image is the resource's picture";

        // A white figure on the green disc: the disc's rim keeps its colour, and the figure
        // covers a fair part of the picture.
        EXPECT_EQ(expected.pixel(expected.width() / 2, 4), discColour);
        EXPECT_EQ(expected.pixel(4, expected.height() / 2), discColour);
        const int white = whitePixels(expected);
        EXPECT_GT(white, expected.width() * expected.height() / 36) << "a white figure on the disc";

        // Kinds whose initials were alike ("Ru" for Run and Rugby) must not look alike.
        const QByteArray pixels(reinterpret_cast<const char *>(expected.constBits()), expected.sizeInBytes());
        if (kind->type() == 0) {
            EXPECT_EQ(owners.value(pixels), QStringLiteral("mainPage_sportIconRun")) << "step segments show the runner";
            continue;
        }
        EXPECT_FALSE(owners.contains(pixels)) << "the same picture as " << owners.value(pixels).toStdString();
        owners.insert(pixels, name);
    }
}
