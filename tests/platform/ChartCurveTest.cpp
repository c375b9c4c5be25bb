// A curve of evenly spaced points stored compactly is the same chart as its points drawn one by one: items,
// extents, search, removal, copies and the painted picture.
#include "platform/chart/ChartModel.h"

#include <QImage>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct CurveCase
{
    const char* name;
    std::vector<float> values;
    double offset, step;
    uint32_t tagBase;
};

// More points than the chart has pixel columns: the painter thins them per column.
std::vector<float> LongWave()
{
    std::vector<float> v(3000);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = float(8 * std::sin(double(i) * 0.013) + std::sin(double(i) * 0.9));
    return v;
}

const std::vector<CurveCase> kCases = {
    {"plain", {3.5f, -1.25f, 7.0f, 2.0f, 2.0f, 0.5f}, 0.0, 0.5, 0x40010000u},
    {"shifted by an offset", {10.0f, 11.0f, 9.5f, 12.25f}, -3.3, 0.1, 0x80020000u},
    {"a value that is not a number", {1.0f, NaN, 4.0f, -2.0f, 3.0f}, 1.0, 2.0, 0xC0030000u},
    {"one point", {5.0f}, 2.0, 0.5, 0x40040000u},
    {"no finite value", {NaN, NaN, NaN}, 0.0, 1.0, 0x40050000u},
    {"thinned per pixel column", LongWave(), 0.25, 0.002, 0x40060000u},
};

// Both models get a few items of their own around the curve, in another class, layer and colour.
void Surround(ChartModel& m, bool before)
{
    m.SetItemClass(7);
    m.SetActiveLayer(2);
    m.SetDataColour(Qt::red);
    m.SetDataTag(before ? 11 : 12);
    m.Line(0, before ? -5 : 6, 4, before ? -5 : 6);
    m.MarkAt(1.5, before ? 9 : -9, 3);
    m.SetItemClass(before ? 1 : 2);
    m.SetActiveLayer(1);
    m.SetDataColour(Qt::blue);
}

void PointByPoint(ChartModel& m, const CurveCase& c)
{
    Surround(m, true);
    m.SetDataTag(c.tagBase);
    m.MoveTo(c.offset, c.values[0]);
    for (size_t i = 1; i < c.values.size(); ++i) {
        m.SetDataTag(c.tagBase | uint32_t(i));
        m.DrawTo(int(i) * c.step + c.offset, c.values[i]);
    }
    Surround(m, false);
}

void AsCurve(ChartModel& m, const CurveCase& c)
{
    Surround(m, true);
    ChartCurve curve;
    curve.Values = ChartCurveValues::Make(c.values);
    curve.X0 = c.offset;
    curve.DX = c.step;
    curve.TagBase = c.tagBase;
    m.AddCurve(curve);
    Surround(m, false);
}

void Size(ChartModel& m)
{
    m.SetViewSize(QSize(300, 200));
    m.SetMargins(40, 10, 10, 30);
}

void ExpectSameItems(const ChartModel& a, const ChartModel& b, const char* name)
{
    ASSERT_EQ(a.ItemCount(), b.ItemCount()) << name;
    for (int i = 0; i < a.ItemCount(); ++i) {
        ChartItemParams p, q;
        ASSERT_TRUE(a.GetItemParams(i, p));
        ASSERT_TRUE(b.GetItemParams(i, q));
        EXPECT_EQ(p.Kind, q.Kind) << name << " item " << i;
        // Bit for bit, not-a-number included.
        EXPECT_EQ(std::isnan(p.Y), std::isnan(q.Y)) << name << " item " << i;
        if (!std::isnan(p.Y))
            EXPECT_EQ(p.Y, q.Y) << name << " item " << i;
        EXPECT_EQ(p.X, q.X) << name << " item " << i;
        EXPECT_EQ(p.X2, q.X2) << name << " item " << i;
        EXPECT_EQ(p.Tag, q.Tag) << name << " item " << i;
        EXPECT_EQ(p.ItemClass, q.ItemClass) << name << " item " << i;
        EXPECT_EQ(p.Layer, q.Layer) << name << " item " << i;
        EXPECT_EQ(p.DataColour, q.DataColour) << name << " item " << i;
        EXPECT_EQ(p.MarkStyle, q.MarkStyle) << name << " item " << i;
    }
}

void ExpectSameChart(ChartModel& a, ChartModel& b, const char* name)
{
    ExpectSameItems(a, b, name);
    for (int layer : {1, 2}) {
        EXPECT_EQ(a.AutoRange(layer, 5), b.AutoRange(layer, 5)) << name;
        EXPECT_EQ(a.RangeX(layer), b.RangeX(layer)) << name << " layer " << layer;
        EXPECT_EQ(a.RangeY(layer), b.RangeY(layer)) << name << " layer " << layer;
    }
    for (const QPointF px : {QPointF(40, 10), QPointF(120, 90), QPointF(289, 169), QPointF(200, 30)})
        for (unsigned kinds : {unsigned(ChartKindAny), unsigned(ChartKindMoveTo), unsigned(ChartKindDrawTo)})
            for (int itemClass : {int(ChartAnyClass), 1, 7}) {
                double da = 0, db = 0;
                EXPECT_EQ(a.FindNearestItemScreen(px.x(), px.y(), kinds, itemClass, 0, -1, &da),
                          b.FindNearestItemScreen(px.x(), px.y(), kinds, itemClass, 0, -1, &db))
                    << name << " at " << px.x() << "," << px.y() << " kinds " << kinds << " class " << itemClass;
                EXPECT_EQ(da, db) << name;
            }
    EXPECT_EQ(a.RenderToImage(QSize(300, 200)), b.RenderToImage(QSize(300, 200))) << name;
}

TEST(ChartCurve, IsTheSameChartAsItsPointsDrawnOneByOne)
{
    for (const CurveCase& c : kCases) {
        ChartModel a, b;
        Size(a);
        Size(b);
        PointByPoint(a, c);
        AsCurve(b, c);
        EXPECT_EQ(b.StoredItems().size(), 5u) << c.name; // two lines, two marks and the curve
        ExpectSameChart(a, b, c.name);
    }
}

TEST(ChartCurve, RemovingAClassBeforeOrAfterACurveKeepsEveryPointInPlace)
{
    for (const CurveCase& c : kCases)
        for (int removed : {7, 1, 2}) {
            ChartModel a, b;
            Size(a);
            Size(b);
            PointByPoint(a, c);
            AsCurve(b, c);
            // A second curve of another class after the first: removing the first moves it down.
            const CurveCase& next = kCases[0];
            a.SetItemClass(3);
            b.SetItemClass(3);
            a.SetDataTag(next.tagBase);
            a.MoveTo(next.offset, next.values[0]);
            for (size_t i = 1; i < next.values.size(); ++i) {
                a.SetDataTag(next.tagBase | uint32_t(i));
                a.DrawTo(int(i) * next.step + next.offset, next.values[i]);
            }
            ChartCurve curve{ChartCurveValues::Make(next.values), next.offset, next.step, next.tagBase};
            b.AddCurve(curve);
            EXPECT_EQ(a.RemoveItemsByClass(removed), b.RemoveItemsByClass(removed)) << c.name;
            ExpectSameChart(a, b, c.name);
        }
}

TEST(ChartCurve, HundredsOfOverlappingCurvesPaintAsTheirPointsOneByOne)
{
    // Enough points that the painter makes the curves' lines ahead on several threads, in more than one batch;
    // each curve in its own colour over the ones before it, with a run of single points and a one-point curve
    // among them, so any change of order or of a line's points shows in the picture.
    ChartModel a, b;
    Size(a);
    Size(b);
    const std::vector<float> wave = LongWave();
    for (int k = 0; k < 300; ++k) {
        std::vector<float> values(wave.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = wave[(i + size_t(k) * 37) % wave.size()] + float(k % 7) * 0.3f;
        const CurveCase c{"", values, 0.01 * k, 0.002, 0x40000000u | (uint32_t(k) << 16)};
        for (ChartModel* m : {&a, &b})
            m->SetDataColour(QColor::fromHsv(k * 47 % 360, 255, 100 + k % 150));
        a.SetDataTag(c.tagBase);
        a.MoveTo(c.offset, c.values[0]);
        for (size_t i = 1; i < c.values.size(); ++i) {
            a.SetDataTag(c.tagBase | uint32_t(i));
            a.DrawTo(int(i) * c.step + c.offset, c.values[i]);
        }
        b.AddCurve(ChartCurve{ChartCurveValues::Make(values), c.offset, c.step, c.tagBase});
        if (k % 50 == 25)
            for (ChartModel* m : {&a, &b}) {
                m->SetDataColour(Qt::black);
                m->MoveTo(0, -8);
                for (int i = 1; i < 40; ++i)
                    m->DrawTo(0.15 * i, 8 * std::sin(i * 0.5));
                m->AddCurve(ChartCurve{ChartCurveValues::Make({2.0f}), 3.0, 1.0, 0});
            }
    }
    for (int layer : {1, 2}) {
        a.AutoRange(layer, 5);
        b.AutoRange(layer, 5);
    }
    EXPECT_EQ(a.RenderToImage(QSize(300, 200)), b.RenderToImage(QSize(300, 200)));
}

TEST(ChartCurve, CopiesShareTheValuesAndAnEmptyCurveAddsNothing)
{
    ChartModel a, copy;
    ChartCurve curve{ChartCurveValues::Make({1.0f, 2.0f, 3.0f}), 0.0, 0.5, 0x40000000u};
    const auto values = curve.Values;
    a.AddCurve(curve);
    a.AddCurve(curve); // a second window's curve of the same lap: the same values
    copy.CopyItemsFrom(a);
    EXPECT_EQ(copy.ItemCount(), 6);
    EXPECT_EQ(values.use_count(), 6); // held here, by the curve above, and by two items in each chart
    EXPECT_EQ(copy.Item(4).Tag, 0x40000001u);
    EXPECT_EQ(copy.Item(4).X, 0.5);
    EXPECT_EQ(copy.Item(3).Kind, ChartItemKind::MoveTo);
    a.ClearGraf();
    copy.RemoveItemsByClass(ChartAnyClass);
    EXPECT_EQ(values.use_count(), 2);

    ChartModel empty;
    empty.AddCurve(ChartCurve{ChartCurveValues::Make({}), 0.0, 1.0, 0});
    empty.AddCurve(ChartCurve{});
    EXPECT_EQ(empty.ItemCount(), 0);
    EXPECT_FALSE(empty.AutoRange(1, 0));
}

} // namespace
