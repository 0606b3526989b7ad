#pragma once

#include "platform/photos/Asset.h"
#include "platform/ui/ViewController.h"

#include <QList>

namespace ui {

class Button;
class ImagePickerController;
class Label;
class ScrollView;

// The image picker's photo library: the album's photos as a grid of square thumbnails, four
// a row, under a bar with "Cancel" and "Add" (copies a picture file into the album).
class ImagePickerLibraryScreen : public ViewController
{
    Q_OBJECT
public:
    explicit ImagePickerLibraryScreen(ImagePickerController *picker);

    int itemCount() const { return int(m_items.size()); }
    View *itemView(int index) const;
    // Lists the album again.
    void reload();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void addFile();
    void layoutGrid();

    ImagePickerController *m_picker;
    ScrollView *m_grid = nullptr;
    Label *m_message = nullptr;
    QList<Asset> m_assets;
    QList<Button *> m_items;
};

} // namespace ui
