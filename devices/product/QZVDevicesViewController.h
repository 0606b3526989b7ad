#pragma once

#include "devices/product/ProductPageModel.h"
#include "shell/base/BaseScrollController.h"

namespace ui {
class ImageView;
class Label;
class View;
}

// A band model's product page: header picture, headline, description and the feature
// items, laid out top-down. The opener sets the model name before the page loads.
class QZVDevicesViewController : public BaseScrollController
{
    Q_OBJECT
public:
    static constexpr double itemMinimumHeight = 70;
    static constexpr double itemStripHeight = 10;

    // `productListFolder`: where to read the product list instead of the package (tests).
    explicit QZVDevicesViewController(const QString &productListFolder = QString());

    const QString &deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name) { m_deviceName = name; }
    const ProductPageModel &model() const { return m_model; }
    ui::ImageView *productPictureView() const { return m_productPictureView; }
    ui::Label *guideLabel() const { return m_guideLabel; }
    ui::Label *descriptLabel() const { return m_descriptLabel; }
    const QList<ui::View *> &items() const { return m_items; }
    const QList<ui::View *> &strips() const { return m_strips; }

    void viewDidLoad() override;
    // A finished item of the screen's width, its height set, its origin left to the caller.
    ui::View *deviceIntroductionItemCreateWithImage(const QString &imageName, const QString &itemTitle,
                                                    const QString &detailText);

private:
    void productPictureViewLoad();
    void guideLabelViewLoad();
    void subTitleViewLoad();
    static ui::Label *textLabel(const QString &text, double fontSize, qint64 colour, const QRectF &frame);

    QString m_productListFolder;
    QString m_deviceName;
    ProductPageModel m_model;
    ui::ImageView *m_productPictureView = nullptr;
    ui::Label *m_guideLabel = nullptr;
    ui::Label *m_descriptLabel = nullptr;
    QList<ui::View *> m_items;
    QList<ui::View *> m_strips;
};
