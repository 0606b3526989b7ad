#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {

class BarButtonItem;
class View;

// What a screen shows in the navigation bar while it is on top: a title or a title view and
// the left and right items. The item owns its title view and the bar items given to it.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    View *titleView() const { return m_titleView; }
    void setTitleView(View *view);
    BarButtonItem *leftBarButtonItem() const;
    void setLeftBarButtonItem(BarButtonItem *item);
    QList<BarButtonItem *> leftBarButtonItems() const;
    void setLeftBarButtonItems(const QList<BarButtonItem *> &items);
    BarButtonItem *rightBarButtonItem() const;
    void setRightBarButtonItem(BarButtonItem *item);
    QList<BarButtonItem *> rightBarButtonItems() const;
    void setRightBarButtonItems(const QList<BarButtonItem *> &items);
    // Hides the bar's own back button (shown when there is no left item below the root).
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void adopt(const QList<BarButtonItem *> &items);

    QString m_title;
    QPointer<View> m_titleView;
    QList<QPointer<BarButtonItem>> m_left;
    QList<QPointer<BarButtonItem>> m_right;
    bool m_hidesBackButton = false;
};

} // namespace ui
