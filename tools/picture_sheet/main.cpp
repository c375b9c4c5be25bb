// Draws the built-in pictures on the grounds of the three colour schemes into one PNG, to check them by eye:
// make_picture_sheet <file.png> [picture names...]. Each row: the name, then per scheme the picture at 16 px, at
// 16 px disabled and at 32 px, on the scheme's window colour.
#include "platform/ColourScheme.h"
#include "platform/Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

constexpr int NameWidth = 150; // px
constexpr int RowHeight = 40; // px
constexpr int CellWidth = 100; // px, one scheme: 16, 16 disabled, 32
constexpr int Zoom = 2; // the sheet is drawn at twice its size so that single pixels can be seen

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        err << "usage: make_picture_sheet <file.png> [picture names...]\n";
        return 2;
    }
    QStringList names = args.mid(2);
    if (names.isEmpty())
        names = PictureNames();
    const QStringList schemes = {SchemeBlue, SchemeBlack, SchemeSilver};
    QImage sheet(NameWidth + CellWidth * int(schemes.size()), RowHeight * int(names.size() + 1),
                 QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int s = 0; s < schemes.size(); ++s) {
        const QPalette palette = PaletteForScheme(schemes[s]);
        const QRect column(NameWidth + s * CellWidth, 0, CellWidth, sheet.height());
        p.fillRect(column, palette.color(QPalette::Window));
        p.setPen(palette.color(QPalette::WindowText));
        p.drawText(QRect(column.left(), 0, CellWidth, RowHeight), Qt::AlignCenter, schemes[s]);
    }
    for (int i = 0; i < names.size(); ++i) {
        const int top = RowHeight * (i + 1);
        const QIcon icon = Picture(names[i]);
        p.setPen(Qt::black);
        p.drawText(QRect(4, top, NameWidth - 8, RowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   icon.isNull() ? names[i] + QStringLiteral(" (none)") : names[i]);
        for (int s = 0; s < schemes.size(); ++s) {
            const int left = NameWidth + s * CellWidth;
            p.drawPixmap(left + 8, top + 12, icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal));
            p.drawPixmap(left + 32, top + 12, icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled));
            p.drawPixmap(left + 58, top + 4, icon.pixmap(QSize(32, 32), 1.0, QIcon::Normal));
        }
    }
    p.end();
    const QImage zoomed = sheet.scaled(sheet.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!zoomed.save(args[1])) {
        err << "cannot write " << args[1] << "\n";
        return 1;
    }
    return 0;
}
