// Theme icon names of the commands and the drawn stand-in.
#include "app/CommandIcons.h"

#include "platform/CommandNames.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

const QHash<QString, QString>& ThemeNames()
{
    static const QHash<QString, QString> names = {
        {Cmd::OpenRefBarBtn, "document-open"},
        {Cmd::OpenComp1BarBtn, "document-open"},
        {Cmd::OpenComp2BarBtn, "document-open"},
        {Cmd::SaveBarBtn, "document-save"},
        {Cmd::SaveAsBarBtn, "document-save-as"},
        {Cmd::ExitBarBtn, "system-log-out"},
        {Cmd::OptionsBtn, "preferences-system"},
        {Cmd::LaptimerBarBtn, "network-receive"},
        {Cmd::SplitWizardToolBtn, "document-properties"},
        {Cmd::LaptimerMirelToolBtn, "media-flash"},
        {Cmd::LaptimerSovanToolBtn, "media-flash"},
        {Cmd::LaptimerTiberToolBtn, "media-flash"},
        {Cmd::LaptimerUlvarToolBtn, "media-flash"},
        {Cmd::QuorvaBarBtn, "edit-clear"},
        {Cmd::PrintBarBtn, "document-print"},
        {Cmd::PreviewBarBtn, "document-print-preview"},
        {Cmd::NewReportBarBtn, "document-new"},
        {Cmd::EditReportBarBtn, "document-properties"},
        {Cmd::DelReportBarBtn, "edit-delete"},
        {Cmd::ExportBtn, "x-office-spreadsheet"},
        {Cmd::CopyClipboardToolBtn, "edit-copy"},
        {Cmd::FirstToolBtn, "go-first"},
        {Cmd::BWDToolBtn, "media-seek-backward"},
        {Cmd::PrevToolBtn, "go-previous"},
        {Cmd::NextToolBtn, "go-next"},
        {Cmd::FwdToolBtn, "media-seek-forward"},
        {Cmd::LastToolBtn, "go-last"},
        {Cmd::HideSlowToolBtn, "list-remove"},
        {Cmd::HideLapToolBtn, "list-remove"},
        {Cmd::ShowAllToolBtn, "list-add"},
        {Cmd::SplitTableToolBtn, "x-office-spreadsheet"},
        {Cmd::PValveTableToolBtn, "x-office-spreadsheet"},
        {Cmd::InfoToolBtn, "dialog-information"},
        {Cmd::MagnifyToolBtn, "zoom-in"},
        {Cmd::SplitTimeChartToolBtn, "x-office-presentation"},
        {Cmd::MinMaxChartToolBtn, "x-office-presentation"},
        {Cmd::DistiChartToolBtn, "x-office-presentation"},
        {Cmd::TimeToolBtn, "office-calendar"},
        {Cmd::CloseAllToolBtn, "process-stop"},
        {Cmd::dxBarLargeButton8, "applications-system"},
        {Cmd::ChannelSetupToolBtn, "preferences-desktop-theme"},
        {Cmd::ZoomPrevToolBtn, "edit-undo"},
        {Cmd::ZoomAllToolBtn, "view-fullscreen"},
        {Cmd::btnLockXAxis, "system-lock-screen"},
        {Cmd::btnLockYAxis, "system-lock-screen"},
        {Cmd::BlueToolBtn, "preferences-desktop-theme"},
        {Cmd::BlackToolBtn, "preferences-desktop-theme"},
        {Cmd::SilverToolBtn, "preferences-desktop-theme"},
        {Cmd::RibbonFormToolBtn, "preferences-system-windows"},
        {Cmd::ApplicationBtnToolBtn, "preferences-system-windows"},
        {Cmd::VisibleToolBtn, "preferences-system-windows"},
        {Cmd::AboveToolBtn, "go-up"},
        {Cmd::BelowToolBtn, "go-down"},
        {Cmd::LanguageToolBtn, "preferences-desktop-locale"},
        {Cmd::dxBarLargeButton6, "help-browser"},
        {Cmd::AboutToolBtn, "dialog-information"},
        {Cmd::dxBarButton3, "internet-web-browser"},
        {Cmd::dxBarButton4, "internet-web-browser"},
        {Cmd::dxBarButton6, "internet-web-browser"},
        {Cmd::dxBarButton2, "internet-web-browser"},
        {Cmd::dxBarLargeButton2, "internet-group-chat"},
        {Cmd::CheckUpdateToolBtn, "system-software-update"},
        {Cmd::dxBarLargeButton4, "x-office-document"},
    };
    return names;
}

QIcon LetterTile(const QString& caption)
{
    QString letter;
    for (const QChar c : caption)
        if (c.isLetterOrNumber()) {
            letter = c.toUpper();
            break;
        }
    QIcon icon;
    for (int size : {16, 24}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(0x34, 0x65, 0xa4));
        p.setBrush(QColor(0xdb, 0xe6, 0xf4));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont font = p.font();
        font.setPixelSize(size * 2 / 3);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

void ChooseCommandIconTheme()
{
    if (QIcon::hasThemeIcon(QStringLiteral("document-open")))
        return;
    for (const QString& base : QIcon::themeSearchPaths())
        if (QDir(base + QStringLiteral("/Tango")).exists()) {
            QIcon::setThemeName(QStringLiteral("Tango"));
            return;
        }
}

QIcon CommandIcon(const QString& command, const QString& caption)
{
    const QString theme = ThemeNames().value(command);
    const QIcon tile = LetterTile(caption);
    return theme.isEmpty() ? tile : QIcon::fromTheme(theme, tile);
}
