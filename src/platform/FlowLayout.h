// A layout that places its items left to right and starts a new row when the width runs out.
#pragma once

#include <QLayout>
#include <QList>

class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_Items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_Items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    // Places (or only measures) the items in `rect`; returns the height they take.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_Items;
    int m_Spacing;
};
