#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

namespace ui {

class PickerColumn;
class PickerViewDataSource;
class PickerViewDelegate;

// The phone's wheel picker: side by side wheels (components) of rows; the row in the middle
// band is the selected one. Turning a wheel by hand (drag, wheel or tap on a row) tells the
// delegate which row it came to rest on; selectRow does not.
class PickerView : public View
{
    Q_OBJECT
public:
    static constexpr double defaultHeight = 216;
    static constexpr double defaultRowHeight = 32;

    explicit PickerView(const QRectF &frame = QRectF(0, 0, 320, defaultHeight));

    PickerViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(PickerViewDataSource *dataSource);
    PickerViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(PickerViewDelegate *delegate);
    bool showsSelectionIndicator() const { return m_showsSelectionIndicator; }
    void setShowsSelectionIndicator(bool shows);

    void reloadAllComponents();
    void reloadComponent(qint64 component);
    qint64 numberOfComponents() const { return qint64(m_columns.size()); }
    qint64 numberOfRowsInComponent(qint64 component) const;
    void selectRow(qint64 row, qint64 component, bool animated);
    // -1 for a component that does not exist.
    qint64 selectedRowInComponent(qint64 component) const;

    // What a row shows (used by the wheels when they draw).
    AttributedString titleForRow(qint64 row, qint64 component);
    // A wheel came to rest on a row after the user turned it.
    void columnDidSettle(qint64 component, qint64 row);

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter, const QRectF &rect) override;

private:
    QList<PickerColumn *> m_columns;
    PickerViewDataSource *m_dataSource = nullptr;
    PickerViewDelegate *m_delegate = nullptr;
    bool m_showsSelectionIndicator = true;
};

} // namespace ui
