#pragma once

#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "shell/base/BaseScrollController.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ui {
class Control;
class PickerView;
class TextField;
}
class BOBottomPopupView;
class QZVConsigneeInfoControllerDelegate;

// The delivery address editor, pushed by the person centre: recipient, phone number, region
// (province, city and county from three wheels in a bottom popup) and address line. It
// saves nothing: leaving reports a changed address to the delegate, the location as
// "province:city:county:address line".
//
// A stored location that is not found again in the region list is shown with the list's
// first rows but is reported back unchanged unless the user turns a wheel or edits the
// address line; a ":" typed in the address line is stored as "：" so the location always
// has four parts.
class QZVConsigneeInfoController : public BaseScrollController,
                                   public ui::PickerViewDataSource,
                                   public ui::PickerViewDelegate
{
    Q_OBJECT
public:
    // Generous limits on what is typed, in UTF-16 units.
    static constexpr qsizetype maxNameLength = 50;
    static constexpr qsizetype maxPhoneLength = 30;
    static constexpr qsizetype maxAddressLength = 200;
    enum Row { NameRow, PhoneRow, RegionRow, AddressRow, RowCount };

    // Reads the package's region list, or the one in the file at `regionListPath`.
    explicit QZVConsigneeInfoController(const QString &regionListPath = QString());

    // The starting values, given before the screen loads; a null text is a missing value.
    const QString &consigneeName() const { return m_consigneeName; }
    void setConsigneeName(const QString &name) { m_consigneeName = name; }
    const QString &consigneePhoneNumber() const { return m_consigneePhoneNumber; }
    void setConsigneePhoneNumber(const QString &phone) { m_consigneePhoneNumber = phone; }
    const QString &consigneeLocation() const { return m_consigneeLocation; }
    void setConsigneeLocation(const QString &location) { m_consigneeLocation = location; }
    // Not owned.
    QZVConsigneeInfoControllerDelegate *delegate() const { return m_delegate; }
    void setDelegate(QZVConsigneeInfoControllerDelegate *delegate) { m_delegate = delegate; }

    const QList<ui::Control *> &items() const { return m_items; }
    ui::TextField *field(Row row) const { return m_fields.value(row); }
    const QString &locationMain() const { return m_locationMain; }
    const QString &locationDetail() const { return m_locationDetail; }
    BOBottomPopupView *locationPopupView() const { return m_locationPopupView; }
    ui::PickerView *pickerView() const { return m_pickerView; }
    quint64 provinceIndex() const { return m_provinceIndex; }
    quint64 cityIndex() const { return m_cityIndex; }
    quint64 countryIndex() const { return m_countryIndex; }

    void viewDidLoad() override;
    void popBackEventWillHappen() override;

    void itemTap(ui::Control *item);
    void textFiledEditEndOnExit(ui::TextField *field);
    void locationMainUpdate();
    void consigneeInfoCheckModified();

    qint64 numberOfComponentsInPickerView(ui::PickerView *picker) override;
    qint64 pickerViewNumberOfRowsInComponent(ui::PickerView *picker, qint64 component) override;
    QString pickerViewTitleForRow(ui::PickerView *picker, qint64 row, qint64 component) override;
    void pickerViewDidSelectRow(ui::PickerView *picker, qint64 row, qint64 component) override;

private:
    void localDataInitialize();
    void navigationBarItemsLoad();
    void subviewsLoad();
    void infoViewsLoad();
    void locationPopupViewLoad();
    void givenConsigneeLocationParse();
    // "%@%@%@" of the selected names; empty while one of them is missing.
    QString regionText() const;
    // The location built from the wheels and the address field.
    QString builtLocation() const;
    QStringList componentList(qint64 component) const;
    void resetComponent(qint64 component);
    bool inputsWithinLimits() const;

    QString m_regionListPath;
    QString m_consigneeName;
    QString m_consigneePhoneNumber;
    QString m_consigneeLocation;
    QZVConsigneeInfoControllerDelegate *m_delegate = nullptr;
    QList<ui::Control *> m_items;
    QList<ui::TextField *> m_fields;
    QString m_locationMain;
    QString m_locationDetail;
    BOBottomPopupView *m_locationPopupView = nullptr;
    ui::PickerView *m_pickerView = nullptr;
    QMap<QString, QStringList> m_citiesDic;
    QMap<QString, QStringList> m_countriesDic;
    QStringList m_provinces;
    QStringList m_cities;
    QStringList m_countries;
    quint64 m_provinceIndex = 0;
    quint64 m_cityIndex = 0;
    quint64 m_countryIndex = 0;
    // Whether the stored location may be replaced by one built from the wheels.
    bool m_locationReadExactly = false;
    bool m_regionTouched = false;
    bool m_addressEdited = false;
};
