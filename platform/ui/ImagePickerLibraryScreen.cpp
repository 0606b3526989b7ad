/*
 * Builds the library screen: a scrolling grid with one thumbnail button for each photo in the
 * saved photos, and a centered message when there are none. reload rebuilds the buttons and the
 * index-aligned m_assets list from the album, and layoutGrid places the buttons on every layout
 * pass. A tapped thumbnail hands its asset's original image and URL to the picker's pick. Cancel
 * calls the picker's cancel, and Add imports a chosen file into the album and then reloads.
 */
#include "ImagePickerLibraryScreen.h"

#include "platform/photos/AssetsLibrary.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

namespace ui {

namespace {
constexpr int columns = 4;
constexpr double gap = 2;
const QColor background(Qt::white);
const QColor messageColor(0x8E, 0x8E, 0x93);
const QColor systemBlue(0x00, 0x7A, 0xFF);

// A bar item in the system's blue, whatever the application's buttons look like.
BarButtonItem *barItem(const QString &title, std::function<void()> action, QObject *context)
{
    auto *button = new Button;
    button->setTitle(title);
    button->setTitleColor(systemBlue);
    button->setTitleColor(systemBlue.lighter(160), ControlStateHighlighted);
    button->titleLabel()->setFont(Font::systemFont(16));
    button->sizeToFit();
    button->addTarget(TouchUpInside, std::move(action), context);
    return new BarButtonItem(button);
}
} // namespace

ImagePickerLibraryScreen::ImagePickerLibraryScreen(ImagePickerController *picker)
    : m_picker(picker)
{
    // The grid starts below the bar.
    setEdgesForExtendedLayout(RectEdgeNone);
}

View *ImagePickerLibraryScreen::itemView(int index) const
{
    // An out-of-range index returns null.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void ImagePickerLibraryScreen::viewDidLoad()
{
    navigationItem()->setTitle(QStringLiteral("Photos"));
    navigationItem()->setRightBarButtonItem(barItem(QStringLiteral("Cancel"), [this] { m_picker->cancel(); }, this));
    navigationItem()->setLeftBarButtonItem(barItem(QStringLiteral("Add"), [this] { addFile(); }, this));
    view()->setBackgroundColor(background);
    // The grid fills the view and follows its size through autoresizing.
    m_grid = new ScrollView(view()->bounds());
    m_grid->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_grid->setAlwaysBounceVertical(true);
    view()->addSubview(m_grid);
    // Inset 20 points on each side with unlimited lines; only its position changes later, in
    // layoutGrid.
    m_message = new Label(QRectF(20, 0, view()->bounds().width() - 40, 60));
    m_message->setTextColor(messageColor);
    m_message->setFont(Font::systemFont(16));
    m_message->setTextAlignment(TextAlignment::Center);
    m_message->setNumberOfLines(0);
    view()->addSubview(m_message);
    // reload adds to m_grid and writes to m_message, so it must come after both are created.
    reload();
}

void ImagePickerLibraryScreen::reload()
{
    // The old buttons are deleted, and both lists are cleared together because they stay
    // index-aligned.
    for (Button *item : std::as_const(m_items))
        delete item;
    m_items.clear();
    m_assets.clear();
    // Read only to choose the message text.
    const bool refused = PhotoAlbum::shared().accessRefused();
    for (const Asset &asset : AssetsLibrary().savedPhotos()) {
        // Non-photo assets are skipped, so the indexes count photos only.
        if (asset.type() != Asset::Type::Photo)
            continue;
        auto *item = new Button;
        item->setBackgroundImage(asset.thumbnail());
        // Read before the appends, so it equals this button's position in both lists; the third
        // photo gets index 2.
        const int index = int(m_assets.size());
        item->addTarget(TouchUpInside, [this, index] {
            const Asset &picked = m_assets.at(index);
            m_picker->pick(picked.originalImage(), picked.url());
        }, this);
        m_grid->addSubview(item);
        m_assets.append(asset);
        m_items.append(item);
    }
    m_message->setText(refused ? QStringLiteral("This app does not have access to your photos.")
                               : QStringLiteral("No Photos"));
    // The message shows only for an empty grid, as either the refusal text or "No Photos".
    m_message->setHidden(!m_items.isEmpty());
    layoutGrid();
}

void ImagePickerLibraryScreen::viewDidLayoutSubviews()
{
    layoutGrid();
}

void ImagePickerLibraryScreen::layoutGrid()
{
    const double width = view()->bounds().width();
    // Four columns with 2-point gaps between them: a view 320 wide gives sides of (320 - 6) / 4 =
    // 78.5 and a step of 80.5, starting 2 points from the top.
    const double side = (width - gap * (columns - 1)) / columns;
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->setFrame(QRectF((i % columns) * (side + gap), gap + (i / columns) * (side + gap), side, side));
    // The row count rounds up: 5 items give 2 rows and a content height of 2 + 2 × 80.5 = 163.
    const int rows = int((m_items.size() + columns - 1) / columns);
    m_grid->setContentSize(QSizeF(width, gap + rows * (side + gap)));
    // The message sits centered, one third of the way down the view.
    m_message->setCenter(QPointF(width / 2, view()->bounds().height() / 3));
}

void ImagePickerLibraryScreen::addFile()
{
    const QString path = ImagePickerController::chooseFile();
    // An empty path means the choice was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    const PhotoAlbum &album = PhotoAlbum::shared();
    // A refused or failing album only logs, without attempting the import.
    if (album.accessRefused() || album.writesFail()) {
        qWarning("Image picker: the album refused %s", qPrintable(path));
        return;
    }
    AssetsLibraryError error;
    if (!PhotoAlbum::importFile(album.folder(), path, &error)) {
        qWarning("Image picker: %s", qPrintable(error.description()));
        return;
    }
    // Only a successful import reloads, so the new picture appears in the grid.
    reload();
}

} // namespace ui
